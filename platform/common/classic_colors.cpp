#include "platform/common/classic_colors.h"

#include <array>
#include <cstddef>

namespace platform {
namespace {

constexpr gfx::Color kSilver = 0xC0C0C0;
constexpr gfx::Color kGray = 0x808080;
constexpr gfx::Color kNavy = gfx::MakeColor(0, 0, 128);
constexpr gfx::Color kTeal = gfx::MakeColor(0, 128, 128);

// By system colour index, the platform's colours and those only the toolkit draws alike.
constexpr std::array<gfx::Color, 31> kClassic = {
    kSilver,                        // 0 scroll bar
    kTeal,                          // 1 desktop
    kNavy,                          // 2 active caption
    kGray,                          // 3 inactive caption
    kSilver,                        // 4 menu
    gfx::kWhite,                    // 5 window
    gfx::kBlack,                    // 6 window frame
    gfx::kBlack,                    // 7 menu text
    gfx::kBlack,                    // 8 window text
    gfx::kWhite,                    // 9 caption text
    kSilver,                        // 10 active border
    kSilver,                        // 11 inactive border
    kGray,                          // 12 application workspace
    kNavy,                          // 13 highlight
    gfx::kWhite,                    // 14 highlight text
    kSilver,                        // 15 button face
    kGray,                          // 16 button shadow
    kGray,                          // 17 grey text
    gfx::kBlack,                    // 18 button text
    kSilver,                        // 19 inactive caption text
    gfx::kWhite,                    // 20 button highlight
    gfx::kBlack,                    // 21 3-D dark shadow
    kSilver,                        // 22 3-D light
    gfx::kBlack,                    // 23 hint text
    gfx::MakeColor(255, 255, 225),  // 24 hint background, pale yellow
    kSilver,                        // 25
    kNavy,                          // 26 hot-tracked item
    gfx::MakeColor(16, 132, 208),   // 27 gradient of the active caption
    kSilver,                        // 28 gradient of the inactive caption
    kNavy,                          // 29 menu highlight
    kSilver,                        // 30 menu bar
};

}  // namespace

gfx::Color ClassicColor(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kClassic.size()) return gfx::kBlack;
  return kClassic[static_cast<std::size_t>(index)];
}

}  // namespace platform
