// The overlay of a frame comes out as up to four windows: every pixel of the drawing in
// exactly one of them, and none of them as large as the rectangle inside the frame; on a
// virtual screen that reaches left of and above the origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "gfx/draw.h"
#include "platform/win32/win32_overlay.h"

namespace platform::win32 {
namespace {

gfx::Rect BoundsOf(const gfx::SpanList& spans) {
  gfx::Rect b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (const gfx::Span& s : spans) {
    b = {std::min(b.left, s.x0), std::min(b.top, s.y), std::max(b.right, s.x1),
         std::max(b.bottom, s.y + 1)};
  }
  return b;
}

TEST(FrameStripsTest, EveryPixelInOneStripAndNoStripAsLargeAsTheFrame) {
  struct Case {
    const char* name;
    gfx::Pen pen;
    gfx::Rect r;
    std::size_t strips;
  };
  const Case cases[] = {
      {.name = "Brennik's outline",
       .pen = {gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot},
       .r = {100, 100, 700, 500},
       .strips = 4},
      {.name = "measure's band",
       .pen = {gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot},
       .r = {10, 20, 410, 320},
       .strips = 4},
      {.name = "a band one row high",
       .pen = {gfx::kBlack, 1, gfx::PenStyle::kSolid, gfx::PenMode::kNot},
       .r = {10, 20, 410, 21},
       .strips = 1},
      {.name = "Brennik's outline on a monitor left of the primary",
       .pen = {gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot},
       .r = {-1100, 100, -500, 500},
       .strips = 4},
      {.name = "measure's band across the corner of the primary monitor",
       .pen = {gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot},
       .r = {-200, -150, 300, 250},
       .strips = 4},
      {.name = "an outline thinner than its pen",
       .pen = {gfx::kBlack, 5, gfx::PenStyle::kSolid, gfx::PenMode::kNot},
       .r = {10, 20, 14, 23},
       .strips = 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gfx::SpanList spans =
        gfx::RectangleFrameSpans(c.pen, c.r.left, c.r.top, c.r.right, c.r.bottom);
    const auto strips = FrameStrips(spans, c.pen.width);
    EXPECT_EQ(strips.size(), c.strips);
    gfx::SpanList all;
    for (const auto& s : strips) {
      all.insert(all.end(), s.begin(), s.end());
      if (c.strips == 4) {
        const gfx::Rect b = BoundsOf(s);
        EXPECT_LE(static_cast<long long>(b.Width()) * b.Height(),
                  static_cast<long long>(c.r.Width() + 2 * c.pen.width) * (2 * c.pen.width + 1))
            << "a strip is a side of the frame, not the frame";
      }
    }
    std::sort(all.begin(), all.end(), [](const gfx::Span& a, const gfx::Span& b) {
      return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    EXPECT_EQ(all, spans);
  }
  EXPECT_TRUE(FrameStrips({}, 5).empty());
}

// Every pixel of the drawing that lies on the virtual screen, and none off it; the virtual
// screen starts left of or above the origin where a monitor lies there.
TEST(SpansWithinTest, KeepsExactlyThePixelsOnTheVirtualScreenAtNegativeOriginsToo) {
  struct Case {
    const char* name;
    gfx::Rect r;
    gfx::Rect screen;
  };
  const Case cases[] = {
      {.name = "across the seam of a monitor left of the primary",
       .r = {-300, 100, 200, 400},
       .screen = {-1280, 0, 1280, 1024}},
      {.name = "the same without that monitor",
       .r = {-300, 100, 200, 400},
       .screen = {0, 0, 1280, 1024}},
      {.name = "across the seam of a monitor above the primary",
       .r = {100, -300, 400, 200},
       .screen = {0, -1080, 1920, 1024}},
      {.name = "wholly on a monitor above and left of the primary",
       .r = {-900, -700, -100, -50},
       .screen = {-1920, -1080, 1280, 1024}},
      {.name = "wholly off the virtual screen",
       .r = {-900, -700, -100, -50},
       .screen = {0, 0, 1280, 1024}},
  };
  const gfx::Pen pen{gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot};
  using Pixels = std::set<std::pair<int, int>>;
  auto pixels_of = [](const gfx::SpanList& spans) {
    Pixels p;
    for (const gfx::Span& s : spans) {
      for (int x = s.x0; x < s.x1; ++x) p.insert({x, s.y});
    }
    return p;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const gfx::SpanList spans =
        gfx::RectangleFrameSpans(pen, c.r.left, c.r.top, c.r.right, c.r.bottom);
    Pixels wanted;
    for (const auto& [x, y] : pixels_of(spans)) {
      if (x >= c.screen.left && x < c.screen.right && y >= c.screen.top && y < c.screen.bottom) {
        wanted.insert({x, y});
      }
    }
    EXPECT_EQ(pixels_of(SpansWithin(spans, c.screen)), wanted);
  }
}

}  // namespace
}  // namespace platform::win32
