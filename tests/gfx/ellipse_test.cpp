#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "gfx/draw.h"
#include "span_checks.h"

namespace gfx {
namespace {

using testing::Pixels;
using testing::PixelSet;
using testing::WellFormed;

// Inclusive first and last column of a row.
struct Ends {
  int first;
  int last;
};

// Row ends of a disc from its top row down to the middle block, expanded and mirrored.
struct DiscTable {
  int x1, y1, x2, y2;
  std::vector<Ends> top;                     // rows y1, y1 + 1, ...
  std::vector<std::pair<Ends, int>> blocks;  // then these ends for that many rows each
  bool exact;

  std::map<int, Ends> Rows() const {
    std::map<int, Ends> rows;
    int y = y1;
    for (const Ends& e : top) rows[y++] = e;
    for (const auto& [e, n] : blocks) {
      for (int i = 0; i < n; ++i) rows[y++] = e;
    }
    for (auto [row, e] : std::map<int, Ends>(rows)) rows[y1 + y2 - 1 - row] = e;
    return rows;
  }
};

// The discs of the stored button images: the outer shape and the face inside a bevel of
// 2 for the 25 x 25 buttons, and the same for the 41 x 41 window-picking button.
const DiscTable kDiscs[] = {
    {0,
     0,
     25,
     25,
     {{10, 14}, {7, 17}, {5, 19}, {4, 20}, {3, 21}, {2, 22}, {2, 22}, {1, 23}, {1, 23}, {1, 23}},
     {{{0, 24}, 5}},
     true},
    {2,
     2,
     23,
     23,
     {{10, 14}, {8, 16}, {6, 18}, {5, 19}, {4, 20}, {4, 20}, {3, 21}, {3, 21}},
     {{{2, 22}, 5}},
     true},
    {0,
     0,
     41,
     41,
     {{18, 22},
      {13, 27},
      {11, 29},
      {10, 30},
      {8, 32},
      {7, 33},
      {6, 34},
      {5, 35},
      {4, 36},
      {4, 36},
      {3, 37},
      {2, 38},
      {2, 38}},
     {{{1, 39}, 5}, {{0, 40}, 5}},
     false},
    {2,
     2,
     39,
     39,
     {{18, 22},
      {13, 27},
      {12, 28},
      {10, 30},
      {9, 31},
      {8, 32},
      {7, 33},
      {6, 34},
      {5, 35},
      {5, 35},
      {4, 36}},
     {{{3, 37}, 5}, {{2, 38}, 5}},
     false},
};

std::map<int, Ends> RowsOf(const SpanList& spans) {
  std::map<int, Ends> rows;
  for (const Span& s : spans) {
    EXPECT_EQ(rows.count(s.y), 0u) << "row " << s.y << " has more than one span";
    rows[s.y] = {s.x0, s.x1 - 1};
  }
  return rows;
}

TEST(EllipseFill, MatchesTheStoredButtonDiscs) {
  for (const DiscTable& disc : kDiscs) {
    SCOPED_TRACE(::testing::Message() << "ellipse (" << disc.x1 << ", " << disc.y1 << ", "
                                      << disc.x2 << ", " << disc.y2 << ")");
    const std::map<int, Ends> want = disc.Rows();
    ASSERT_EQ(want.size(), static_cast<std::size_t>(disc.y2 - disc.y1));
    const SpanList spans = EllipseFillSpans(disc.x1, disc.y1, disc.x2, disc.y2);
    ASSERT_TRUE(WellFormed(spans));
    const std::map<int, Ends> got = RowsOf(spans);
    ASSERT_EQ(got.size(), want.size());
    for (const auto& [y, e] : want) {
      ASSERT_EQ(got.count(y), 1u) << "row " << y;
      const Ends g = got.at(y);
      if (disc.exact) {
        EXPECT_EQ(g.first, e.first) << "row " << y;
        EXPECT_EQ(g.last, e.last) << "row " << y;
      } else {
        EXPECT_LE(std::abs(g.first - e.first), 1) << "row " << y;
        EXPECT_LE(std::abs(g.last - e.last), 1) << "row " << y;
      }
    }
  }
}

// Offset of the centre of pixel (x, y) from the centre of the rectangle.
struct Offset {
  double dx, dy;
};
Offset CentreOffset(int x, int y, int x1, int y1, int x2, int y2) {
  return {x + 0.5 - (x1 + x2) / 2.0, y + 0.5 - (y1 + y2) / 2.0};
}

bool InEllipse(Offset p, double ax, double ay) {
  return (p.dx / ax) * (p.dx / ax) + (p.dy / ay) * (p.dy / ay) <= 1.0;
}

// Whether the disc of radius r around p lies inside the ellipse (tested on 32 points of
// its rim, which is enough for the margins used here).
bool DeepInEllipse(Offset p, double ax, double ay, double r) {
  for (int i = 0; i < 32; ++i) {
    const double t = i * (2 * 3.141592653589793 / 32);
    if (!InEllipse({p.dx + r * std::cos(t), p.dy + r * std::sin(t)}, ax, ay)) return false;
  }
  return true;
}

// The fill follows the inscribed ellipse (half-axes w/2, h/2) closely: no filled pixel has
// its centre outside it, and every pixel whose centre lies deeper than a third of a pixel
// inside it is filled. Mirror images are filled alike.
TEST(EllipseFill, IsSymmetricAndCloseToTheInscribedEllipseForEverySize) {
  for (int w = 1; w <= 60; ++w) {
    for (int h = 1; h <= 60; ++h) {
      SCOPED_TRACE(::testing::Message() << w << " x " << h);
      const int x1 = 3, y1 = -2, x2 = x1 + w, y2 = y1 + h;
      const SpanList spans = EllipseFillSpans(x1, y1, x2, y2);
      ASSERT_TRUE(WellFormed(spans));
      const PixelSet fill = Pixels(spans);
      for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) {
          const bool in = fill.count({x, y}) > 0;
          ASSERT_EQ(in, fill.count({x1 + x2 - 1 - x, y}) > 0) << "left-right at " << x << "," << y;
          ASSERT_EQ(in, fill.count({x, y1 + y2 - 1 - y}) > 0) << "top-bottom at " << x << "," << y;
          const Offset p = CentreOffset(x, y, x1, y1, x2, y2);
          if (in) {
            ASSERT_TRUE(InEllipse(p, w / 2.0, h / 2.0)) << "outside at " << x << "," << y;
          } else {
            ASSERT_FALSE(DeepInEllipse(p, w / 2.0, h / 2.0, 0.32)) << "missing " << x << "," << y;
          }
        }
      }
      // Every row is one span (the shape is convex), and an odd side's middle line reaches
      // the rectangle's edges.
      const std::map<int, Ends> rows = RowsOf(spans);
      if (h % 2 == 1) {
        ASSERT_EQ(rows.count(y1 + h / 2), 1u);
        EXPECT_EQ(rows.at(y1 + h / 2).first, x1);
        EXPECT_EQ(rows.at(y1 + h / 2).last, x2 - 1);
      }
      if (w % 2 == 1) {
        EXPECT_EQ(rows.begin()->first, y1);
        EXPECT_EQ(rows.rbegin()->first, y2 - 1);
      }
    }
  }
}

TEST(EllipseFill, NormalisesMovesAndClips) {
  const SpanList base = EllipseFillSpans(0, 0, 25, 17);
  EXPECT_EQ(EllipseFillSpans(25, 17, 0, 0), base);
  EXPECT_EQ(EllipseFillSpans(25, 0, 0, 17), base);

  SpanList moved = EllipseFillSpans(-100, 40, -75, 57);
  ASSERT_EQ(moved.size(), base.size());
  for (std::size_t i = 0; i < base.size(); ++i) {
    EXPECT_EQ(moved[i], (Span{base[i].y + 40, base[i].x0 - 100, base[i].x1 - 100}));
  }

  const Rect clip{5, 3, 14, 9};
  PixelSet want;
  for (const auto& p : Pixels(base)) {
    if (clip.Contains({p.first, p.second})) want.insert(p);
  }
  const SpanList clipped = EllipseFillSpans(0, 0, 25, 17, clip);
  EXPECT_TRUE(WellFormed(clipped));
  EXPECT_EQ(Pixels(clipped), want);
}

TEST(EllipseFill, EmptyAndAbsurdRectanglesGiveNothingOrBoundedLists) {
  EXPECT_TRUE(EllipseFillSpans(5, 5, 5, 20).empty());
  EXPECT_TRUE(EllipseFillSpans(5, 5, 20, 5).empty());
  EXPECT_TRUE(EllipseOutlineSpans(5, 5, 5, 5).empty());
  // Larger than any surface: no pixels rather than an enormous list.
  EXPECT_TRUE(EllipseFillSpans(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX).empty());
  // Large but accepted: only the span plane is listed.
  const SpanList big = EllipseFillSpans(-1000000, -1000000, 1000000, 1000000);
  ASSERT_FALSE(big.empty());
  EXPECT_TRUE(WellFormed(big));
  EXPECT_GE(big.front().y, kSpanPlane.top);
  EXPECT_LT(big.back().y, kSpanPlane.bottom);
  // The centre of the plane is deep inside the ellipse.
  EXPECT_TRUE(
      Pixels(EllipseFillSpans(-1000000, -1000000, 1000000, 1000000, {0, 0, 1, 1})).count({0, 0}));
}

TEST(EllipseOutline, IsTheBoundaryOfTheFill) {
  for (int w = 1; w <= 45; w += 1) {
    for (int h : {1, 2, 3, 7, 24, 25, 41}) {
      SCOPED_TRACE(::testing::Message() << w << " x " << h);
      const PixelSet fill = Pixels(EllipseFillSpans(1, 2, 1 + w, 2 + h));
      const SpanList outline_spans = EllipseOutlineSpans(1, 2, 1 + w, 2 + h);
      ASSERT_TRUE(WellFormed(outline_spans));
      PixelSet want;
      for (const auto& [x, y] : fill) {
        const bool boundary = !fill.count({x - 1, y}) || !fill.count({x + 1, y}) ||
                              !fill.count({x, y - 1}) || !fill.count({x, y + 1});
        if (boundary) want.insert({x, y});
      }
      EXPECT_EQ(Pixels(outline_spans), want);
    }
  }
}

TEST(EllipseOutline, ClipsWithoutInventingAnEdgeAtTheClip) {
  const SpanList full = EllipseOutlineSpans(0, 0, 41, 41);
  const Rect clip{0, 10, 41, 30};
  PixelSet want;
  for (const auto& p : Pixels(full)) {
    if (clip.Contains({p.first, p.second})) want.insert(p);
  }
  EXPECT_EQ(Pixels(EllipseOutlineSpans(0, 0, 41, 41, clip)), want);
}

TEST(DrawEllipse, FillsInsideWithTheBrushAndOutlinesWithThePen) {
  Image img(30, 30);
  const Pen pen{0x0000FF, 3, PenStyle::kDash, PenMode::kCopy};
  const Brush brush{0x00FF00, BrushStyle::kSolid};
  DrawEllipse(img, pen, brush, 2, 2, 27, 27);
  const PixelSet outline = Pixels(EllipseOutlineSpans(2, 2, 27, 27));
  const PixelSet fill = Pixels(EllipseFillSpans(2, 2, 27, 27));
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      const Color want = outline.count({x, y}) ? 0x0000FF : fill.count({x, y}) ? 0x00FF00 : kWhite;
      ASSERT_EQ(img.Pixel(x, y), want) << x << "," << y;
    }
  }
}

TEST(DrawEllipse, InvertingTwiceRestoresForEveryPenAndBrush) {
  Image original(40, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) original.SetPixel(x, y, MakeColor(x * 6, y * 6, (x ^ y) * 4));
  }
  for (const PenStyle style : {PenStyle::kSolid, PenStyle::kClear}) {
    for (const BrushStyle brush : {BrushStyle::kSolid, BrushStyle::kClear}) {
      for (const Rect r : {Rect{3, 3, 30, 20}, Rect{-10, 5, 15, 60}, Rect{30, 30, 31, 45}}) {
        Image img = original;
        const Pen pen{kBlack, 1, style, PenMode::kNot};
        DrawEllipse(img, pen, {kBlack, brush}, r.left, r.top, r.right, r.bottom);
        for (int y = 0; y < 40; ++y) {
          for (int x = 0; x < 40; ++x) {
            const Color p = img.Pixel(x, y), o = original.Pixel(x, y);
            ASSERT_TRUE(p == o || p == (~o & 0xFFFFFF)) << x << "," << y;
          }
        }
        DrawEllipse(img, pen, {kBlack, brush}, r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(img, original);
      }
    }
  }
}

}  // namespace
}  // namespace gfx
