// Ellipse coverage. One rule for every rectangle: a pixel belongs to the fill when its
// centre lies inside the ellipse centred on the rectangle whose half-axes are the half
// distances of the outermost pixel centres, (w - 1) / 2 and (h - 1) / 2, each grown by
// 7/32 of a pixel. The bias gives the extreme rows and columns a few pixels, as the
// platform's ellipses have them. Biases from about 0.207 to 0.224 reproduce the discs stored
// with the button images (25 x 25 and 21 x 21) exactly and keep the 41 x 41 and 37 x 37 ones
// within a pixel per row end; 7/32 lies inside that window. The fill stays inside the true
// inscribed ellipse, no pixel centre left out lies more than 0.29 pixels inside it.
// Everything is computed in integers on half-pixel offsets from the centre, so the shape is
// exactly symmetric left-right and top-bottom.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "gfx/draw.h"
#include "gfx/internal/spans.h"
#include "gfx/internal/wide_int.h"

namespace gfx {
namespace {

static_assert(kEllipseAxisBias * 32 == 7, "the integer half-axes below assume a bias of 7/32");

// Pixels xl .. xr (inclusive) of one row.
struct RowRange {
  std::int64_t xl, xr;
};

class EllipseRows {
 public:
  EllipseRows(int x1, int y1, int x2, int y2)
      : left_(std::min(x1, x2)),
        top_(std::min(y1, y2)),
        right_(std::max(x1, x2)),
        bottom_(std::max(y1, y2)) {
    const std::int64_t w = right_ - left_;
    const std::int64_t h = bottom_ - top_;
    valid_ = w > 0 && h > 0 && w <= kMaxEllipseSide && h <= kMaxEllipseSide;
    // Half-axes in sixteenths of a half-pixel: 16 * (w - 1 + 2 * 7/32) = 16w - 9.
    a_ = 16 * w - 9;
    b_ = 16 * h - 9;
    w_ = w;
  }

  bool Valid() const { return valid_; }
  std::int64_t Top() const { return top_; }
  std::int64_t Bottom() const { return bottom_; }

  std::optional<RowRange> Row(std::int64_t y) const {
    if (!valid_ || y < top_ || y >= bottom_) return std::nullopt;
    // Offsets from the centre in half pixels: ex = 2x + 1 - (left + right), likewise ey.
    const std::int64_t ey = 2 * y + 1 - (top_ + bottom_);
    const std::uint64_t v = static_cast<std::uint64_t>(16 * (ey < 0 ? -ey : ey));
    const std::uint64_t b = static_cast<std::uint64_t>(b_);
    const std::uint64_t a = static_cast<std::uint64_t>(a_);
    // Inside when (16 ex / a)^2 + (v / b)^2 <= 1, that is (16 ex b)^2 <= a^2 (b^2 - v^2).
    const internal::U128 limit = internal::Multiply(a * a, b * b - v * v);
    auto inside = [&](std::int64_t ex) {
      const std::uint64_t u = static_cast<std::uint64_t>(16 * ex) * b;
      return internal::Multiply(u, u) <= limit;
    };
    const double estimate = static_cast<double>(a_) *
                            std::sqrt(static_cast<double>(b * b - v * v)) /
                            static_cast<double>(b_) / 16.0;
    std::int64_t m = std::clamp<std::int64_t>(static_cast<std::int64_t>(estimate), 0, w_ - 1);
    while (m + 1 <= w_ - 1 && inside(m + 1)) ++m;
    while (m >= 0 && !inside(m)) --m;
    // Pixel centres sit at offsets of the parity of w - 1.
    if ((m - (w_ - 1)) % 2 != 0) --m;
    if (m < 0) return std::nullopt;
    const std::int64_t s = left_ + right_ - 1;
    return RowRange{(s - m) / 2, (s + m) / 2};
  }

 private:
  std::int64_t left_, top_, right_, bottom_;
  std::int64_t a_ = 0, b_ = 0, w_ = 0;
  bool valid_ = false;
};

void RowsInClip(const EllipseRows& rows, const Rect& clip, std::int64_t& from, std::int64_t& to) {
  from = std::max<std::int64_t>(rows.Top(), clip.top);
  to = std::min<std::int64_t>(rows.Bottom(), clip.bottom);
}

}  // namespace

SpanList EllipseFillSpans(int x1, int y1, int x2, int y2, const Rect& clip) {
  const EllipseRows rows(x1, y1, x2, y2);
  if (!rows.Valid()) return {};
  const Rect c = clip.Intersect(kSpanPlane);
  SpanList spans;
  std::int64_t from = 0, to = 0;
  RowsInClip(rows, c, from, to);
  for (std::int64_t y = from; y < to; ++y) {
    if (const auto r = rows.Row(y)) internal::AddClippedSpan(spans, y, r->xl, r->xr + 1, c);
  }
  return spans;
}

SpanList EllipseFillSpans(int x1, int y1, int x2, int y2) {
  return EllipseFillSpans(x1, y1, x2, y2, kSpanPlane);
}

SpanList EllipseOutlineSpans(int x1, int y1, int x2, int y2, const Rect& clip) {
  const EllipseRows rows(x1, y1, x2, y2);
  if (!rows.Valid()) return {};
  const Rect c = clip.Intersect(kSpanPlane);
  SpanList spans;
  std::int64_t from = 0, to = 0;
  RowsInClip(rows, c, from, to);
  for (std::int64_t y = from; y < to; ++y) {
    const auto row = rows.Row(y);
    if (!row) continue;
    // A pixel is inside the outline when its left and right neighbours are in this row and
    // the pixels above and below are in theirs: one interval, since every row is one.
    std::int64_t in_l = row->xl + 1;
    std::int64_t in_r = row->xr - 1;
    for (const std::int64_t ny : {y - 1, y + 1}) {
      const auto n = rows.Row(ny);
      if (!n) {
        in_l = 1;
        in_r = 0;
        break;
      }
      in_l = std::max(in_l, n->xl);
      in_r = std::min(in_r, n->xr);
    }
    if (in_l > in_r) {
      internal::AddClippedSpan(spans, y, row->xl, row->xr + 1, c);
    } else {
      internal::AddClippedSpan(spans, y, row->xl, in_l, c);
      internal::AddClippedSpan(spans, y, in_r + 1, row->xr + 1, c);
    }
  }
  return spans;
}

SpanList EllipseOutlineSpans(int x1, int y1, int x2, int y2) {
  return EllipseOutlineSpans(x1, y1, x2, y2, kSpanPlane);
}

}  // namespace gfx
