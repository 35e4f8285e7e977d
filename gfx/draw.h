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

// Every span producer clips its result to this plane (or to a narrower `clip`), so that a
// shape with absurd coordinates still gives a list of bounded size.
inline constexpr Rect kSpanPlane{-65536, -65536, 65536, 65536};

// The frame of Rectangle(x1, y1, x2, y2) drawn with `pen` (coordinates are normalised, so
// x2 < x1 is the same rectangle). Dash styles apply to one-pixel pens only; wider pens draw
// solid and are centred on the one-pixel outline.
//
// The one-pixel outline is columns x1 and x2 - 1 and rows y1 and y2 - 1. A pen of width w
// covers, around each outline pixel, w / 2 pixels to its left or above it and (w - 1) / 2
// to its right or below it, so the band is the rectangle (x1 - w/2, y1 - w/2, x2 + (w-1)/2,
// y2 + (w-1)/2) minus (x1 + (w+1)/2, y1 + (w+1)/2, x2 - 1 - w/2, y2 - 1 - w/2). A rectangle
// with no width or no height draws nothing; a width below 1 counts as 1. A styled pattern
// starts at the top-left corner and runs clockwise round the frame without restarting.
SpanList RectangleFrameSpans(const Pen& pen, int x1, int y1, int x2, int y2);
SpanList RectangleFrameSpans(const Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip);
// The inside of that rectangle that a solid brush fills: the hole of the frame. With a clear
// pen the brush covers (x1, y1, x2 - 1, y2 - 1), as the platform's Rectangle does.
SpanList RectangleInteriorSpans(const Pen& pen, int x1, int y1, int x2, int y2);
SpanList RectangleInteriorSpans(const Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip);
// A one-pixel line from (x1, y1) to (x2, y2), end point excluded, in the pen's style (the
// pattern starts at (x1, y1)). The pen's width is not used: lines are always one pixel wide.
// Lines with an end beyond +/-2^30 draw nothing.
SpanList LineSpans(const Pen& pen, int x1, int y1, int x2, int y2);
SpanList LineSpans(const Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip);
// The ellipse inscribed in (x1, y1, x2, y2), right and bottom exclusive: filled area and
// one-pixel outline.
//
// The fill is every pixel whose centre lies inside the ellipse centred on the rectangle
// whose half-axes are those of the pixel centres, (w - 1) / 2 and (h - 1) / 2, grown by
// kEllipseAxisBias. The outline is the pixels of the fill that have a 4-neighbour outside
// it. Rectangles wider or taller than kMaxEllipseSide give no pixels.
inline constexpr double kEllipseAxisBias = 7.0 / 32.0;
inline constexpr int kMaxEllipseSide = 1 << 24;
SpanList EllipseFillSpans(int x1, int y1, int x2, int y2);
SpanList EllipseFillSpans(int x1, int y1, int x2, int y2, const Rect& clip);
SpanList EllipseOutlineSpans(int x1, int y1, int x2, int y2);
SpanList EllipseOutlineSpans(int x1, int y1, int x2, int y2, const Rect& clip);

// Writes `color` (kCopy) or inverts (kNot) every pixel of the spans, clipped to the image;
// both keep pixels to 24 bits.
void ApplySpans(Image& img, const SpanList& spans, Color color, PenMode mode);

// Always writes `c` (the brush alone, no pen mode).
void FillRect(Image& img, const Rect& r, Color c);
// The pen's mode applies to the brush's fill as well, as a raster mode of the device would:
// with kNot both frame and inside are inverted, each pixel once.
void DrawRectangle(Image& img, const Pen& pen, const Brush& brush, int x1, int y1, int x2, int y2);
void DrawLine(Image& img, const Pen& pen, int x1, int y1, int x2, int y2);
// Filled with the brush (unless clear), outlined with the pen (unless clear). The outline is
// one pixel wide and solid whatever the pen's width and style; the brush fills the rest of
// the ellipse (all of it under a clear pen), in the pen's mode.
void DrawEllipse(Image& img, const Pen& pen, const Brush& brush, int x1, int y1, int x2, int y2);

// Fills the 4-connected area of exactly `surface` that touches (x, y) with `fill`.
// Iterative: no recursion depth depends on the image. Nothing happens when (x, y) is outside
// the image or not of the surface colour, or when `fill` is the surface colour.
void FloodFillSurface(Image& img, int x, int y, Color surface, Color fill);

}  // namespace gfx
