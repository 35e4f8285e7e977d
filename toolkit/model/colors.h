#pragma once
// Colours of the class library. A plain colour is 0x00BBGGRR; a system colour is
// 0x80000000 | index with the Windows COLOR_ index, resolved only by the platform at drawing
// time, so the stored value of a property stays the symbolic one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

using TColor = std::int32_t;

// The unsigned bit patterns are the documented values; int32 keeps the high bit as the sign.
constexpr TColor ColorFromBits(std::uint32_t bits) {
  return static_cast<TColor>(bits);
}
constexpr std::uint32_t ColorBits(TColor c) {
  return static_cast<std::uint32_t>(c);
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;

inline constexpr std::uint32_t kSystemColorFlag = 0x80000000u;
constexpr TColor SystemColor(int index) {
  return ColorFromBits(kSystemColorFlag | static_cast<std::uint32_t>(index));
}
constexpr bool IsSystemColor(TColor c) {
  return (ColorBits(c) & kSystemColorFlag) != 0;
}
// The COLOR_ index of a system colour.
constexpr int SystemColorIndex(TColor c) {
  return static_cast<int>(ColorBits(c) & 0xFF);
}

inline constexpr TColor clMenu = SystemColor(4);
inline constexpr TColor clWindow = SystemColor(5);
inline constexpr TColor clWindowFrame = SystemColor(6);
inline constexpr TColor clMenuText = SystemColor(7);
inline constexpr TColor clWindowText = SystemColor(8);
inline constexpr TColor clHighlight = SystemColor(13);
inline constexpr TColor clHighlightText = SystemColor(14);
inline constexpr TColor clBtnFace = SystemColor(15);
inline constexpr TColor clBtnShadow = SystemColor(16);
inline constexpr TColor clGrayText = SystemColor(17);
inline constexpr TColor clBtnText = SystemColor(18);
inline constexpr TColor clBtnHighlight = SystemColor(20);
inline constexpr TColor cl3DDkShadow = SystemColor(21);
inline constexpr TColor cl3DLight = SystemColor(22);
inline constexpr TColor clInfoText = SystemColor(23);
inline constexpr TColor clInfoBk = SystemColor(24);

// "clBtnFace" for clBtnFace; nothing for a colour without a name (written as a number).
std::optional<std::string_view> ColorToIdent(TColor c);
// The colour of a name (exact spelling, as the names above); nothing for an unknown name.
std::optional<TColor> IdentToColor(std::string_view ident);
// The name when there is one, else the number: decimal for plain colours, 0x%08X otherwise.
std::string ColorToString(TColor c);

}  // namespace tk
