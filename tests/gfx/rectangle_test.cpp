#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw.h"
#include "span_checks.h"
#include "test_images.h"

namespace gfx {
namespace {

using testing::PatternImage;
using testing::Pixels;
using testing::PixelSet;
using testing::WellFormed;

const PenStyle kStyles[] = {PenStyle::kSolid, PenStyle::kDash, PenStyle::kDot, PenStyle::kDashDot,
                            PenStyle::kDashDotDot};

// On a 64 x 48 image: ordinary, inverted, empty, degenerate, partly and wholly outside.
const Rect kRects[] = {
    {10, 10, 50, 40},    {50, 40, 10, 10},     {50, 10, 10, 40}, {10, 40, 50, 10},
    {10, 10, 10, 40},    {10, 10, 50, 10},     {20, 20, 20, 20}, {10, 10, 11, 40},
    {10, 10, 50, 11},    {30, 30, 31, 31},     {30, 30, 32, 32}, {30, 30, 33, 34},
    {7, 7, 12, 9},       {-5, -5, 20, 20},     {50, 30, 80, 90}, {-20, 10, 100, 20},
    {-50, -50, -10, -8}, {100, 100, 200, 200}, {0, 0, 64, 48},   {-10, -10, 74, 58},
    {63, 47, 64, 48},    {64, 48, 63, 47},     {-3, 5, 2, 5},    {1, 1, 62, 46},
};

std::string Describe(const Pen& pen, const Rect& r) {
  return "width " + std::to_string(pen.width) + " style " +
         std::to_string(static_cast<int>(pen.style)) + " rect (" + std::to_string(r.left) + ", " +
         std::to_string(r.top) + ", " + std::to_string(r.right) + ", " + std::to_string(r.bottom) +
         ")";
}

// The property an inverting outline on the screen lives by: the first draw inverts exactly
// the listed pixels, each once; the second puts every pixel back.
TEST(RectangleFrame, InvertingTwiceRestoresEveryPixel) {
  const Image original = PatternImage(64, 48);
  for (int width = 1; width <= 6; ++width) {
    for (const PenStyle style : kStyles) {
      for (const Rect& r : kRects) {
        for (const BrushStyle brush : {BrushStyle::kClear, BrushStyle::kSolid}) {
          const Pen pen{kBlack, width, style, PenMode::kNot};
          SCOPED_TRACE(Describe(pen, r) + (brush == BrushStyle::kSolid ? " solid" : " hollow"));
          const SpanList frame = RectangleFrameSpans(pen, r.left, r.top, r.right, r.bottom);
          ASSERT_TRUE(WellFormed(frame));
          PixelSet touched = Pixels(frame);
          if (brush == BrushStyle::kSolid) {
            const SpanList inside = RectangleInteriorSpans(pen, r.left, r.top, r.right, r.bottom);
            ASSERT_TRUE(WellFormed(inside));
            for (const auto& p : Pixels(inside)) ASSERT_TRUE(touched.insert(p).second);
          }

          Image img = original;
          DrawRectangle(img, pen, {kWhite, brush}, r.left, r.top, r.right, r.bottom);
          for (int y = 0; y < img.Height(); ++y) {
            for (int x = 0; x < img.Width(); ++x) {
              const Color o = original.Pixel(x, y);
              const Color want = touched.count({x, y}) ? (~o & 0xFFFFFF) : o;
              ASSERT_EQ(img.Pixel(x, y), want) << "after one draw at " << x << "," << y;
            }
          }
          DrawRectangle(img, pen, {kWhite, brush}, r.left, r.top, r.right, r.bottom);
          ASSERT_EQ(img, original);
        }
      }
    }
  }
}

// Pixel pictures of frames: '#' drawn, '.' untouched.
struct FramePicture {
  Pen pen;
  Rect rect;
  Rect view;  // the part of the plane drawn below
  std::vector<std::string> rows;
};

const FramePicture kPictures[] = {
    // One pixel: columns x1 and x2 - 1, rows y1 and y2 - 1.
    {{kBlack, 1},
     {1, 1, 5, 4},
     {0, 0, 6, 5},
     {"......",  //
      ".####.", ".#..#.", ".####.", "......"}},
    // Width 5 on (3, 3, 12, 11): two pixels outwards and two inwards of the one-pixel
    // outline, leaving the hole of columns 6 .. 8 and rows 6 .. 7.
    {{kBlack, 5},
     {3, 3, 12, 11},
     {0, 0, 15, 14},
     {"...............",  //
      ".#############.", ".#############.", ".#############.", ".#############.", ".#############.",
      ".#####...#####.", ".#####...#####.", ".#############.", ".#############.", ".#############.",
      ".#############.", ".#############.", "..............."}},
    // Width 2: one pixel outwards (up/left), none inwards.
    {{kBlack, 2},
     {2, 2, 8, 7},
     {0, 0, 9, 8},
     {".........",  //
      ".#######.", ".#######.", ".##...##.", ".##...##.", ".#######.", ".#######.", "........."}},
    // Width 5 dashed is a solid band: dash styles are for one-pixel pens only.
    {{kBlack, 5, PenStyle::kDash},
     {2, 2, 4, 3},
     {0, 0, 7, 6},
     {"######.",  //
      "######.", "######.", "######.", "######.", "......."}},
    // Dashed (18 on, 6 off) clockwise from the top-left corner on 10 x 10: the top row and
    // the right column are indices 0 .. 17, the bottom row runs leftwards from index 18
    // (off for 6), and the pattern switches on again at index 24, three pixels before the
    // bottom-left corner, and stays on up the left column (indices 27 .. 35).
    {{kBlack, 1, PenStyle::kDash},
     {0, 0, 10, 10},
     {0, 0, 10, 10},
     {"##########",  //
      "#........#", "#........#", "#........#", "#........#", "#........#", "#........#",
      "#........#", "#........#", "####......"}},
    // Dash-dot (9 on, 6 off, 3 on, 6 off) along a single row.
    {{kBlack, 1, PenStyle::kDashDot},
     {0, 0, 30, 1},
     {0, 0, 30, 1},
     {"#########......###......######"}},
    // Dot (3 on, 3 off) down a single column.
    {{kBlack, 1, PenStyle::kDot},
     {0, 0, 1, 8},
     {0, 0, 1, 8},
     {"#", "#", "#", ".", ".", ".", "#", "#"}},
    // Dash-dot-dot (9, 3, 3, 3, 3, 3) along a row.
    {{kBlack, 1, PenStyle::kDashDotDot},
     {0, 0, 26, 1},
     {0, 0, 26, 1},
     {"#########...###...###...##"}},
};

TEST(RectangleFrame, CoversTheDocumentedPixels) {
  for (const FramePicture& pic : kPictures) {
    SCOPED_TRACE(Describe(pic.pen, pic.rect));
    const PixelSet got = Pixels(
        RectangleFrameSpans(pic.pen, pic.rect.left, pic.rect.top, pic.rect.right, pic.rect.bottom));
    for (const auto& [x, y] : got) {
      EXPECT_TRUE(pic.view.Contains({x, y})) << "pixel outside the picture at " << x << "," << y;
    }
    for (int y = pic.view.top; y < pic.view.bottom; ++y) {
      std::string row;
      for (int x = pic.view.left; x < pic.view.right; ++x) row += got.count({x, y}) ? '#' : '.';
      EXPECT_EQ(row, pic.rows[y - pic.view.top]) << "row " << y;
    }
  }
}

TEST(RectangleFrame, ClippedListIsThePartOfTheFullListInsideTheClip) {
  const Rect clip{5, 7, 40, 33};
  for (int width : {1, 4, 5}) {
    for (const PenStyle style : kStyles) {
      const Pen pen{kBlack, width, style, PenMode::kNot};
      for (const Rect& r : kRects) {
        SCOPED_TRACE(Describe(pen, r));
        PixelSet want;
        for (const auto& p : Pixels(RectangleFrameSpans(pen, r.left, r.top, r.right, r.bottom))) {
          if (clip.Contains({p.first, p.second})) want.insert(p);
        }
        const SpanList got = RectangleFrameSpans(pen, r.left, r.top, r.right, r.bottom, clip);
        EXPECT_TRUE(WellFormed(got));
        EXPECT_EQ(Pixels(got), want);
      }
    }
  }
}

// A frame is the same pixels wherever it stands: moved left of or above the origin (a
// monitor there has negative screen coordinates) it is the frame at the origin, moved.
TEST(RectangleFrame, MovedToNegativeCoordinatesItIsTheSameFrameMoved) {
  const Point moves[] = {{-200, -150}, {-1280, 0}, {0, -1080}, {-3, -1}, {1920, 1080}};
  for (int width : {1, 5}) {
    for (const PenStyle style : kStyles) {
      const Pen pen{kBlack, width, style, PenMode::kNot};
      for (const Rect& r : kRects) {
        for (const Point d : moves) {
          SCOPED_TRACE(Describe(pen, r) + " moved by " + std::to_string(d.x) + "," +
                       std::to_string(d.y));
          PixelSet want;
          for (const auto& p : Pixels(RectangleFrameSpans(pen, r.left, r.top, r.right, r.bottom))) {
            want.insert({p.first + d.x, p.second + d.y});
          }
          const SpanList got =
              RectangleFrameSpans(pen, r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y);
          EXPECT_TRUE(WellFormed(got));
          EXPECT_EQ(Pixels(got), want);
        }
      }
    }
  }
}

TEST(RectangleFrame, ClearPenAndHugeRectanglesStayBounded) {
  EXPECT_TRUE(RectangleFrameSpans({kBlack, 1, PenStyle::kClear}, 0, 0, 10, 10).empty());
  // A zero or negative width counts as one pixel.
  EXPECT_EQ(RectangleFrameSpans({kBlack, 0}, 0, 0, 10, 10),
            RectangleFrameSpans({kBlack, 1}, 0, 0, 10, 10));
  EXPECT_EQ(RectangleFrameSpans({kBlack, -3}, 0, 0, 10, 10),
            RectangleFrameSpans({kBlack, 1}, 0, 0, 10, 10));
  for (const PenStyle style : kStyles) {
    const Pen pen{kBlack, 1, style};
    const SpanList spans = RectangleFrameSpans(pen, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    // The frame lies wholly outside the span plane.
    EXPECT_TRUE(spans.empty());
    const SpanList band = RectangleFrameSpans({kBlack, 3, style}, -1000000, -5, 1000000, 5);
    EXPECT_TRUE(WellFormed(band));
    ASSERT_FALSE(band.empty());
    for (const Span& s : band) {
      EXPECT_GE(s.x0, kSpanPlane.left);
      EXPECT_LE(s.x1, kSpanPlane.right);
    }
  }
  const SpanList wide = RectangleFrameSpans({kBlack, INT32_MAX}, 0, 0, 10, 10, {0, 0, 4, 4});
  EXPECT_EQ(Pixels(wide).size(), 16u);
}

TEST(RectangleInterior, IsTheHoleOfTheFrame) {
  struct Case {
    Pen pen;
    Rect rect;
    Rect inside;
  };
  const Case cases[] = {
      {{kBlack, 1}, {0, 0, 559, 145}, {1, 1, 558, 144}},
      {{kBlack, 1}, {559, 145, 0, 0}, {1, 1, 558, 144}},
      {{kBlack, 5}, {3, 3, 20, 20}, {6, 6, 17, 17}},
      {{kBlack, 2}, {3, 3, 20, 20}, {4, 4, 18, 18}},
      // A clear pen leaves the brush one pixel short on the right and at the bottom.
      {{kBlack, 1, PenStyle::kClear}, {3, 3, 20, 20}, {3, 3, 19, 19}},
      {{kBlack, 1}, {3, 3, 5, 20}, {}},
      {{kBlack, 6}, {3, 3, 9, 20}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Describe(c.pen, c.rect));
    SpanList want;
    for (int y = c.inside.top; y < c.inside.bottom; ++y) {
      want.push_back({y, c.inside.left, c.inside.right});
    }
    EXPECT_EQ(RectangleInteriorSpans(c.pen, c.rect.left, c.rect.top, c.rect.right, c.rect.bottom),
              want);
  }
}

TEST(DrawRectangle, CopyPenOverSolidBrushGivesBorderAndFill) {
  Image img(560, 146);
  const Color backdrop = MakeColor(10, 200, 30);
  DrawRectangle(img, Pen{}, {backdrop, BrushStyle::kSolid}, 0, 0, 559, 145);
  EXPECT_EQ(img.Pixel(0, 0), kBlack);
  EXPECT_EQ(img.Pixel(558, 144), kBlack);
  EXPECT_EQ(img.Pixel(558, 10), kBlack);
  EXPECT_EQ(img.Pixel(10, 144), kBlack);
  EXPECT_EQ(img.Pixel(1, 1), backdrop);
  EXPECT_EQ(img.Pixel(557, 143), backdrop);
  EXPECT_EQ(img.Pixel(559, 145), kWhite);
}

TEST(FillRect, FillsTheClippedRectangleOnly) {
  Image img(10, 8);
  FillRect(img, {-3, 2, 4, 20}, 0x123456);
  FillRect(img, {8, 0, 5, 5}, 0x654321);  // right < left: nothing
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(img.Pixel(x, y), (x < 4 && y >= 2) ? 0x123456u : kWhite) << x << "," << y;
    }
  }
}

TEST(ApplySpans, CopiesOrInvertsClippedToTheImage) {
  Image img = PatternImage(8, 4);
  const Image original = img;
  const SpanList spans = {{-1, 0, 8}, {1, -5, 2}, {2, 6, 20}, {9, 0, 3}};
  ApplySpans(img, spans, 0xFF00FF00, PenMode::kCopy);
  EXPECT_EQ(img.Pixel(0, 1), 0x00FF00u);  // colours are kept to 24 bits
  EXPECT_EQ(img.Pixel(1, 1), 0x00FF00u);
  EXPECT_EQ(img.Pixel(2, 1), original.Pixel(2, 1));
  EXPECT_EQ(img.Pixel(7, 2), 0x00FF00u);
  EXPECT_EQ(img.Pixel(5, 2), original.Pixel(5, 2));
  img = original;
  ApplySpans(img, spans, kBlack, PenMode::kNot);
  EXPECT_EQ(img.Pixel(6, 2), ~original.Pixel(6, 2) & 0xFFFFFF);
  ApplySpans(img, spans, kBlack, PenMode::kNot);
  EXPECT_EQ(img, original);
}

}  // namespace
}  // namespace gfx
