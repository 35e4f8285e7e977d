// Frames and insides of rectangles. Every row of a frame is built from disjoint pieces, so
// an inverting pen touches each pixel exactly once and a second draw restores the surface.
#include <algorithm>
#include <cstdint>

#include "gfx/draw.h"
#include "gfx/internal/pen_pattern.h"
#include "gfx/internal/spans.h"

namespace gfx {
namespace {

using internal::AddClippedSpan;

struct Box {
  std::int64_t left, top, right, bottom;
};

Box Normalized(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

int PenWidth(const Pen& pen) {
  return std::max(pen.width, 1);
}

// Adds the drawn pixels of row y, columns x0 .. x1 - 1, whose pattern index is
// base + step * (x - x0).
void AddPatternRun(SpanList& spans, const internal::PenPattern& pattern, std::int64_t y,
                   std::int64_t x0, std::int64_t x1, std::int64_t base, int step,
                   const Rect& clip) {
  const std::int64_t from = std::max<std::int64_t>(x0, clip.left);
  const std::int64_t to = std::min<std::int64_t>(x1, clip.right);
  // Columns left of the origin are as good as any (a monitor left of the primary one), so
  // no column number can stand for "no run".
  bool in_run = false;
  std::int64_t run_start = 0;
  for (std::int64_t x = from; x < to; ++x) {
    const bool on = pattern.On(base + step * (x - x0));
    if (on && !in_run) {
      run_start = x;
      in_run = true;
    }
    if (!on && in_run) {
      AddClippedSpan(spans, y, run_start, x, clip);
      in_run = false;
    }
  }
  if (in_run) AddClippedSpan(spans, y, run_start, to, clip);
}

// One-pixel styled frame. The path runs along the top row rightwards, down the right
// column, along the bottom row leftwards and up the left column; index i is the i-th
// pixel of that path, and every pixel of the outline is on it once.
SpanList StyledFrame(PenStyle style, const Box& b, const Rect& clip) {
  const internal::PenPattern pattern(style);
  const std::int64_t w = b.right - b.left;
  const std::int64_t h = b.bottom - b.top;
  SpanList spans;
  const std::int64_t y_from = std::max<std::int64_t>(b.top, clip.top);
  const std::int64_t y_to = std::min<std::int64_t>(b.bottom, clip.bottom);
  for (std::int64_t y = y_from; y < y_to; ++y) {
    if (y == b.top) {
      AddPatternRun(spans, pattern, y, b.left, b.right, 0, 1, clip);
    } else if (y == b.bottom - 1) {
      // Leftwards from the bottom-right corner, whose index is (w - 1) + (h - 1).
      AddPatternRun(spans, pattern, y, b.left, b.right, (w - 1) + (h - 1) + (w - 1), -1, clip);
    } else {
      if (w > 1) {
        const std::int64_t left_index = 2 * (w - 1) + (h - 1) + (b.bottom - 1 - y);
        AddPatternRun(spans, pattern, y, b.left, b.left + 1, left_index, 1, clip);
      }
      AddPatternRun(spans, pattern, y, b.right - 1, b.right, (w - 1) + (y - b.top), 1, clip);
    }
  }
  return spans;
}

}  // namespace

SpanList RectangleFrameSpans(const Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip) {
  if (pen.style == PenStyle::kClear) return {};
  const Box b = Normalized(x1, y1, x2, y2);
  if (b.left == b.right || b.top == b.bottom) return {};
  const Rect c = clip.Intersect(kSpanPlane);
  const std::int64_t pw = PenWidth(pen);
  if (pw == 1 && pen.style != PenStyle::kSolid) return StyledFrame(pen.style, b, c);

  const Box outer{b.left - pw / 2, b.top - pw / 2, b.right + (pw - 1) / 2, b.bottom + (pw - 1) / 2};
  const Box inner{b.left + (pw + 1) / 2, b.top + (pw + 1) / 2, b.right - 1 - pw / 2,
                  b.bottom - 1 - pw / 2};
  const bool hole = inner.left < inner.right && inner.top < inner.bottom;
  SpanList spans;
  const std::int64_t y_from = std::max<std::int64_t>(outer.top, c.top);
  const std::int64_t y_to = std::min<std::int64_t>(outer.bottom, c.bottom);
  for (std::int64_t y = y_from; y < y_to; ++y) {
    if (hole && y >= inner.top && y < inner.bottom) {
      AddClippedSpan(spans, y, outer.left, inner.left, c);
      AddClippedSpan(spans, y, inner.right, outer.right, c);
    } else {
      AddClippedSpan(spans, y, outer.left, outer.right, c);
    }
  }
  return spans;
}

SpanList RectangleFrameSpans(const Pen& pen, int x1, int y1, int x2, int y2) {
  return RectangleFrameSpans(pen, x1, y1, x2, y2, kSpanPlane);
}

SpanList RectangleInteriorSpans(const Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip) {
  const Box b = Normalized(x1, y1, x2, y2);
  Box inside{b.left, b.top, b.right - 1, b.bottom - 1};
  if (pen.style != PenStyle::kClear) {
    const std::int64_t pw = PenWidth(pen);
    inside = {b.left + (pw + 1) / 2, b.top + (pw + 1) / 2, b.right - 1 - pw / 2,
              b.bottom - 1 - pw / 2};
  }
  if (inside.left >= inside.right || inside.top >= inside.bottom) return {};
  const Rect c = clip.Intersect(kSpanPlane);
  SpanList spans;
  const std::int64_t y_from = std::max<std::int64_t>(inside.top, c.top);
  const std::int64_t y_to = std::min<std::int64_t>(inside.bottom, c.bottom);
  for (std::int64_t y = y_from; y < y_to; ++y) {
    AddClippedSpan(spans, y, inside.left, inside.right, c);
  }
  return spans;
}

SpanList RectangleInteriorSpans(const Pen& pen, int x1, int y1, int x2, int y2) {
  return RectangleInteriorSpans(pen, x1, y1, x2, y2, kSpanPlane);
}

}  // namespace gfx
