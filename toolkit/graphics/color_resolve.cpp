#include "toolkit/graphics/color_resolve.h"

#include <optional>

#include "platform/common/classic_colors.h"
#include "platform/platform.h"
#include "toolkit/forms/application.h"

namespace tk {
namespace {

// The indices the platform has colours for are the numbers of its system colours; the
// others are drawn by the toolkit alone, always in the classic scheme.
std::optional<platform::SystemColor> PlatformColorOf(int index) {
  using platform::SystemColor;
  const auto c = static_cast<SystemColor>(index);
  switch (c) {
    case SystemColor::kMenu:
    case SystemColor::kWindow:
    case SystemColor::kWindowFrame:
    case SystemColor::kMenuText:
    case SystemColor::kWindowText:
    case SystemColor::kHighlight:
    case SystemColor::kHighlightText:
    case SystemColor::kBtnFace:
    case SystemColor::kBtnShadow:
    case SystemColor::kGrayText:
    case SystemColor::kBtnText:
    case SystemColor::kBtnHighlight:
    case SystemColor::k3DDkShadow:
    case SystemColor::k3DLight:
    case SystemColor::kInfoText:
    case SystemColor::kInfoBk:
      return c;
  }
  return std::nullopt;
}

}  // namespace

gfx::Color ColorToRGB(TColor c) {
  if (!IsSystemColor(c)) return static_cast<gfx::Color>(ColorBits(c) & 0xFFFFFF);
  const int index = SystemColorIndex(c);
  if (Application) {
    if (auto pc = PlatformColorOf(index)) return Application->Platform().SysColor(*pc) & 0xFFFFFF;
  }
  return platform::ClassicColor(index);
}

}  // namespace tk
