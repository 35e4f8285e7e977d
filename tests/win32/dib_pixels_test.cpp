// gfx keeps red in the lowest byte, a 32-bit DIB in the third: every copy must swap them.
// A swap in both directions passes any round trip, so known values are checked one way.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_present.h"

namespace platform::win32 {
namespace {

TEST(DibPixelsTest, RedBlueSwapOfKnownColours) {
  struct Case {
    gfx::Color gfx;
    std::uint32_t dib;  // as the uint32 in memory reads: 0x00RRGGBB
  };
  const Case cases[] = {
      {0x0000FF, 0xFF0000},  // red
      {0x00FF00, 0x00FF00},  // green
      {0xFF0000, 0x0000FF},  // blue
      {0x336699, 0x996633},
      {0xFF123456, 0x563412},  // the byte above the colour never reaches the DIB
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorToDibPixel(c.gfx), c.dib) << std::hex << c.gfx;
    EXPECT_EQ(DibPixelToColor(c.dib), c.gfx & 0xFFFFFF) << std::hex << c.dib;
  }
}

TEST(DibPixelsTest, CopyTakesOnlyTheAreaClippedToBoth) {
  gfx::Image img(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) img.SetPixel(x, y, gfx::MakeColor(x * 10, y * 10, 200));
  const std::uint32_t untouched = 0xDEADBE;
  std::vector<std::uint32_t> dib(3 * 2, untouched);  // smaller than the image
  CopyImageToDib(img, {1, -5, 10, 1}, dib.data(), 3, 2);
  const std::vector<std::uint32_t> expected = {untouched,
                                               ColorToDibPixel(img.Pixel(1, 0)),
                                               ColorToDibPixel(img.Pixel(2, 0)),
                                               untouched,
                                               untouched,
                                               untouched};
  EXPECT_EQ(dib, expected);
  CopyImageToDib(img, {0, 0, 4, 3}, nullptr, 3, 2);  // no target: nothing happens
}

}  // namespace
}  // namespace platform::win32
