#pragma once
// The system colours the toolkit resolves, apart from the platform that gives them, so the
// classic scheme and the backends can name them without the whole platform interface.

namespace platform {

// Each is numbered by its system colour index, the number stored forms give it, so the one
// classic table serves the platform's colours and those only the toolkit draws.
enum class SystemColor {
  kMenu = 4,
  kWindow = 5,
  kWindowFrame = 6,
  kMenuText = 7,
  kWindowText = 8,
  kHighlight = 13,
  kHighlightText = 14,
  kBtnFace = 15,
  kBtnShadow = 16,
  kGrayText = 17,
  kBtnText = 18,
  kBtnHighlight = 20,
  k3DDkShadow = 21,
  k3DLight = 22,
  kInfoText = 23,
  kInfoBk = 24,
};

}  // namespace platform
