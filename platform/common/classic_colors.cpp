#include "platform/common/classic_colors.h"

namespace platform {

gfx::Color ClassicColor(SystemColor c) {
  switch (c) {
    case SystemColor::kBtnFace:
    case SystemColor::k3DLight:
    case SystemColor::kMenu:
      return 0xC0C0C0;
    case SystemColor::kBtnShadow:
    case SystemColor::kGrayText:
      return 0x808080;
    case SystemColor::kBtnHighlight:
    case SystemColor::kWindow:
    case SystemColor::kHighlightText:
      return 0xFFFFFF;
    case SystemColor::kHighlight:
      return gfx::MakeColor(0, 0, 128);  // navy
    case SystemColor::kInfoBk:
      return gfx::MakeColor(255, 255, 225);  // pale yellow
    case SystemColor::kBtnText:
    case SystemColor::k3DDkShadow:
    case SystemColor::kWindowText:
    case SystemColor::kInfoText:
    case SystemColor::kMenuText:
    case SystemColor::kWindowFrame:
      break;
  }
  return 0x000000;
}

}  // namespace platform
