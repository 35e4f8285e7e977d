#include <gtest/gtest.h>

#include "platform/x11/x11_pixels.h"

namespace platform::x11 {
namespace {

TEST(PixelFormat, RedLandsInTheVisualsRedBits) {
  // The usual 24-bit TrueColor: red in the high byte, unlike our colours.
  PixelFormat rgb(0xFF0000, 0x00FF00, 0x0000FF);
  EXPECT_EQ(rgb.ToVisual(gfx::MakeColor(255, 0, 0)), 0xFF0000ul);
  EXPECT_EQ(rgb.ToVisual(gfx::MakeColor(0, 255, 0)), 0x00FF00ul);
  EXPECT_EQ(rgb.ToVisual(gfx::MakeColor(0, 0, 255)), 0x0000FFul);
  EXPECT_EQ(rgb.ToVisual(gfx::MakeColor(0x12, 0x34, 0x56)), 0x123456ul);
  // A visual with our own order leaves the value as it is.
  PixelFormat bgr(0x0000FF, 0x00FF00, 0xFF0000);
  EXPECT_EQ(bgr.ToVisual(0x563412), 0x563412ul);
}

TEST(PixelFormat, SixteenBitVisualsKeepTheHighBits) {
  PixelFormat rgb565(0xF800, 0x07E0, 0x001F);
  EXPECT_EQ(rgb565.ToVisual(gfx::MakeColor(255, 255, 255)), 0xFFFFul);
  EXPECT_EQ(rgb565.ToVisual(gfx::MakeColor(255, 0, 0)), 0xF800ul);
  EXPECT_EQ(rgb565.ToVisual(gfx::MakeColor(0, 0x80, 0)), 0x0400ul);
  EXPECT_EQ(rgb565.FromVisual(0xF800), gfx::MakeColor(255, 0, 0));
  EXPECT_EQ(rgb565.FromVisual(0xFFFF), gfx::kWhite);
}

TEST(PixelFormat, TenBitChannelsScaleUp) {
  PixelFormat deep(0x3FF00000, 0x000FFC00, 0x000003FF);
  EXPECT_EQ(deep.ToVisual(gfx::MakeColor(255, 0, 0)), 0x3FF00000ul);
  EXPECT_EQ(deep.FromVisual(deep.ToVisual(0x80FF01)), 0x80FF01u);
}

}  // namespace
}  // namespace platform::x11
