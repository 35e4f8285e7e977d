#include "toolkit/graphics/color_resolve.h"

#include <optional>

#include "platform/common/classic_colors.h"
#include "toolkit/graphics/graphics_context.h"

namespace tk {
namespace {

std::optional<platform::SystemColor> PlatformColorOf(int index) {
  using platform::SystemColor;
  switch (index) {
    case 4:
      return SystemColor::kMenu;
    case 5:
      return SystemColor::kWindow;
    case 6:
      return SystemColor::kWindowFrame;
    case 7:
      return SystemColor::kMenuText;
    case 8:
      return SystemColor::kWindowText;
    case 13:
      return SystemColor::kHighlight;
    case 14:
      return SystemColor::kHighlightText;
    case 15:
      return SystemColor::kBtnFace;
    case 16:
      return SystemColor::kBtnShadow;
    case 17:
      return SystemColor::kGrayText;
    case 18:
      return SystemColor::kBtnText;
    case 20:
      return SystemColor::kBtnHighlight;
    case 21:
      return SystemColor::k3DDkShadow;
    case 22:
      return SystemColor::k3DLight;
    case 23:
      return SystemColor::kInfoText;
    case 24:
      return SystemColor::kInfoBk;
    default:
      return std::nullopt;
  }
}

}  // namespace

gfx::Color ClassicSystemColor(int index) {
  if (auto pc = PlatformColorOf(index)) return platform::ClassicColor(*pc);
  // The indices no platform is asked for: the classic look of what the toolkit draws itself.
  switch (index) {
    case 0:   // scroll bar
    case 10:  // active border
    case 11:  // inactive border
    case 19:  // inactive caption text
    case 25:
    case 28:  // gradient of the inactive caption
    case 30:  // menu bar
      return 0xC0C0C0;
    case 1:  // desktop
      return 0x808000;
    case 2:   // active caption
    case 26:  // hot-tracked item
    case 29:  // menu highlight
      return 0x800000;
    case 3:   // inactive caption
    case 12:  // application workspace
      return 0x808080;
    case 9:  // caption text
      return 0xFFFFFF;
    case 27:  // gradient of the active caption
      return 0xD08410;
    default:  // anything unknown
      return 0x000000;
  }
}

gfx::Color ColorToRGB(TColor c) {
  if (!IsSystemColor(c)) return static_cast<gfx::Color>(ColorBits(c) & 0xFFFFFF);
  const int index = SystemColorIndex(c);
  if (auto pc = PlatformColorOf(index)) {
    if (auto shown = GraphicsContext::Current().SystemColor(*pc)) return *shown & 0xFFFFFF;
  }
  return ClassicSystemColor(index);
}

}  // namespace tk
