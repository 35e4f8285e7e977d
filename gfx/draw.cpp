#include "gfx/draw.h"

#include <algorithm>

#include "gfx/internal/spans.h"

namespace gfx {
namespace {

constexpr Color kRgbBits = 0xFFFFFF;

}  // namespace

void ApplySpans(Image& img, const SpanList& spans, Color color, PenMode mode) {
  const Color value = color & kRgbBits;
  for (const Span& s : spans) {
    if (s.y < 0 || s.y >= img.Height()) continue;
    const int x0 = std::max(s.x0, 0);
    const int x1 = std::min(s.x1, img.Width());
    if (x0 >= x1) continue;
    Color* row = img.Row(s.y);
    if (mode == PenMode::kNot) {
      for (int x = x0; x < x1; ++x) row[x] = ~row[x] & kRgbBits;
    } else {
      std::fill(row + x0, row + x1, value);
    }
  }
}

void FillRect(Image& img, const Rect& r, Color c) {
  const Rect area = r.Intersect(img.Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    std::fill(img.Row(y) + area.left, img.Row(y) + area.right, c & kRgbBits);
  }
}

void DrawRectangle(Image& img, const Pen& pen, const Brush& brush, int x1, int y1, int x2, int y2) {
  const Rect clip = img.Bounds();
  if (brush.style == BrushStyle::kSolid) {
    ApplySpans(img, RectangleInteriorSpans(pen, x1, y1, x2, y2, clip), brush.color, pen.mode);
  }
  ApplySpans(img, RectangleFrameSpans(pen, x1, y1, x2, y2, clip), pen.color, pen.mode);
}

void DrawLine(Image& img, const Pen& pen, int x1, int y1, int x2, int y2) {
  ApplySpans(img, LineSpans(pen, x1, y1, x2, y2, img.Bounds()), pen.color, pen.mode);
}

void DrawEllipse(Image& img, const Pen& pen, const Brush& brush, int x1, int y1, int x2, int y2) {
  const Rect clip = img.Bounds();
  SpanList outline;
  if (pen.style != PenStyle::kClear) outline = EllipseOutlineSpans(x1, y1, x2, y2, clip);
  if (brush.style == BrushStyle::kSolid) {
    const SpanList inside = internal::Subtract(EllipseFillSpans(x1, y1, x2, y2, clip), outline);
    ApplySpans(img, inside, brush.color, pen.mode);
  }
  ApplySpans(img, outline, pen.color, pen.mode);
}

}  // namespace gfx
