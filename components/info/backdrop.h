#pragma once
// What the Info dialog paints for itself besides the marquee: the backdrop picture with its
// two emblem copies (made once per run), the accent colour of an opening, and the form's
// gradients and slanted names.
#include <string_view>

#include "gfx/geometry.h"
#include "toolkit/colors.h"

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

}  // namespace info
