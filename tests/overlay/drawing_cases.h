#pragma once
// What the two real-screen overlay tests draw: the programs' two pens, across a label.
#include "gfx/geometry.h"
#include "toolkit/graphics/graphics.h"

namespace overlay_cases {

struct DrawingCase {
  const char* name;
  int width;
  tk::TPenStyle style;
};

// measure's band and Brennik's outline.
inline const DrawingCase kDrawings[] = {
    {"band", 1, tk::psDashDot},
    {"outline", 5, tk::psDash},
};

// Binds `canvas` to the screen with the case's inverting pen and a hollow brush.
inline void UseInvertingPen(tk::TCanvas& canvas, platform::ScreenCanvas* screen,
                            const DrawingCase& d) {
  canvas.SetHandle(screen);
  canvas.Pen().SetWidth(d.width);
  canvas.Pen().SetMode(tk::pmNot);
  canvas.Pen().SetStyle(d.style);
  canvas.Brush().SetStyle(tk::bsClear);
}

// Inside the form's client area, the top edge through the label's middle row, so the frame
// the window manager paints stays clear of it.
inline void DrawAcross(tk::TCanvas& canvas, const gfx::Rect& label) {
  canvas.Rectangle(label.left - 15, label.top + 11, label.right + 40, label.bottom + 60);
}

}  // namespace overlay_cases
