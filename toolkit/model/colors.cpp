#include "toolkit/model/colors.h"

#include <array>
#include <cstdio>
#include <utility>

namespace tk {
namespace {

struct NamedColor {
  TColor color;
  std::string_view name;
};

// Plain colours first: when two names share a value, the first one is the name written.
constexpr std::array<NamedColor, 33> kNamedColors = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
}};

}  // namespace

std::optional<std::string_view> ColorToIdent(TColor c) {
  for (const auto& nc : kNamedColors) {
    if (nc.color == c) return nc.name;
  }
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view ident) {
  for (const auto& nc : kNamedColors) {
    if (nc.name == ident) return nc.color;
  }
  return std::nullopt;
}

std::string ColorToString(TColor c) {
  if (auto name = ColorToIdent(c)) return std::string(*name);
  char buf[16];
  if (c >= 0 && c <= 0xFFFFFF) {
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(c));
  } else {
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(ColorBits(c)));
  }
  return buf;
}

}  // namespace tk
