#pragma once
// What the Info dialog paints for itself besides the marquee: the backdrop picture with its
// two emblem copies (made once per run), the accent colour of an opening, and the form's
// gradients and slanted names.
#include <string_view>

#include <string>

#include "gfx/geometry.h"
#include "toolkit/model/colors.h"

namespace tk {
class TCanvas;
class TImage;
class TRandom;
}  // namespace tk

namespace info {

// What the backdrop drawing chose; stays for the run.
struct Backdrop {
  tk::TColor color = 0;
  gfx::Point first;   // top-left of the first emblem copy
  gfx::Point second;  // and of the second, mirrored about the picture's middle
};

// Fills `video`'s picture with a random colour in a black border and puts the emblem of
// `emblem` into it twice, its white surround showing that colour.
Backdrop DrawBackdrop(tk::TImage& video, const tk::TImage& emblem, tk::TRandom& random);

// A light colour: red, green and blue each 128 to 255.
tk::TColor ChooseAccentColor(tk::TRandom& random);

// The colour I/N of the way from c0 to c1, channel by channel, truncated toward zero.
// Needs n > 0; the bits above the blue byte are ignored.
tk::TColor BlendColor(tk::TColor c0, tk::TColor c1, int i, int n);

// Writes `text` at (x, y), rotated by `angle` degrees counter-clockwise, `height` pixels
// high, bold, in the face and colour of the canvas's font; nothing for an empty text.
void DrawSlantedText(int x, int y, int angle, int height, std::string_view text,
                     tk::TCanvas& canvas);

// What the form's own painting needs of the form.
struct FormPaintGeometry {
  int width = 0;  // of the form
  int height = 0;
  int band_top = 0;  // the bottom edge of the backdrop picture
  tk::TColor accent = 0;
  tk::TColor form_color = 0;
  gfx::Rect ok;       // the OK button, around which the names stand
  std::string name;   // the calling program's name
  unsigned dpi = 96;  // the form's scale
};

// The gradient band below the backdrop, the two bottom corners fading from the accent
// colour to the form's, and the name slanted at 45 and 135 degrees in the accent colour, in
// a bold font of the canvas's face and height. Leaves the canvas's font colour white, the
// form's font colour.
void PaintGradientsAndNames(tk::TCanvas& canvas, const FormPaintGeometry& g);

}  // namespace info
