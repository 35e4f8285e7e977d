#pragma once
// The system colours the toolkit resolves, apart from the platform that gives them, so the
// classic scheme and the backends can name them without the whole platform interface.

namespace platform {

enum class SystemColor {
  kBtnFace,
  kBtnShadow,
  kBtnHighlight,
  kBtnText,
  k3DDkShadow,
  k3DLight,
  kWindow,
  kWindowText,
  kHighlight,
  kHighlightText,
  kGrayText,
  kInfoBk,
  kInfoText,
  kMenu,
  kMenuText,
  kWindowFrame,
};

}  // namespace platform
