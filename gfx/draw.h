#pragma once
// Pens, brushes and the primitives drawn with them. Every primitive first computes the set
// of pixels it covers as spans (each pixel at most once), so an inverting pen inverts each
// pixel exactly once per draw, and a backend that draws on a real screen can use the very
// same pixel set.
#include <vector>

#include "gfx/image.h"

namespace gfx {

enum class PenStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot, kClear };
enum class PenMode { kCopy, kNot };

struct Pen {
  Color color = kBlack;
  int width = 1;
  PenStyle style = PenStyle::kSolid;
  PenMode mode = PenMode::kCopy;
};

enum class BrushStyle { kSolid, kClear };

struct Brush {
  Color color = kWhite;
  BrushStyle style = BrushStyle::kSolid;
};

// Pixels x0 .. x1 - 1 of row y.
struct Span {
  int y = 0;
  int x0 = 0;
  int x1 = 0;
  friend bool operator==(const Span&, const Span&) = default;
};
// Sorted by row, then column; no two spans overlap.
using SpanList = std::vector<Span>;

// The frame of Rectangle(x1, y1, x2, y2) drawn with `pen` (coordinates are normalised, so
// x2 < x1 is the same rectangle). Dash styles apply to one-pixel pens only; wider pens draw
// solid and are centred on the one-pixel outline.
SpanList RectangleFrameSpans(const Pen& pen, int x1, int y1, int x2, int y2);
// The inside of that rectangle that a solid brush fills.
SpanList RectangleInteriorSpans(const Pen& pen, int x1, int y1, int x2, int y2);
// A one-pixel line from (x1, y1) to (x2, y2), end point excluded, in the pen's style.
SpanList LineSpans(const Pen& pen, int x1, int y1, int x2, int y2);
// The ellipse inscribed in (x1, y1, x2, y2), right and bottom exclusive: filled area and
// one-pixel outline.
SpanList EllipseFillSpans(int x1, int y1, int x2, int y2);
SpanList EllipseOutlineSpans(int x1, int y1, int x2, int y2);

// Writes `color` (kCopy) or inverts (kNot) every pixel of the spans, clipped to the image.
void ApplySpans(Image& img, const SpanList& spans, Color color, PenMode mode);

void FillRect(Image& img, const Rect& r, Color c);
void DrawRectangle(Image& img, const Pen& pen, const Brush& brush, int x1, int y1, int x2, int y2);
void DrawLine(Image& img, const Pen& pen, int x1, int y1, int x2, int y2);
// Filled with the brush (unless clear), outlined with the pen (unless clear).
void DrawEllipse(Image& img, const Pen& pen, const Brush& brush, int x1, int y1, int x2, int y2);

// Fills the 4-connected area of exactly `surface` that touches (x, y) with `fill`.
// Iterative: no recursion depth depends on the image.
void FloodFillSurface(Image& img, int x, int y, Color surface, Color fill);

}  // namespace gfx
