#pragma once
// The files a pixmap becomes: a 32-bit BMP (what the layout compiler and the bitmap
// resources read) and a 16-colour icon (what the Windows resource compiler takes).
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "pixmap.h"

namespace pixmap {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Bottom-up, no colour table, each pixel blue, green, red and a fourth byte. Opaque
// pictures get 0 there; a transparent pixel is written black with 0 and every opaque one
// with 255, so a reader that knows alpha can rebuild the mask. Throws FormatError for a
// picture wider or higher than 4096.
std::vector<std::uint8_t> Bmp32(const Pixmap& map);

// The BMP of the depth the map asks for: Bmp32, or 24 bits (blue, green, red, rows padded
// to four bytes), or 4 bits in the classic palette. Throws FormatError for a transparent
// pixel in a 24- or 4-bit picture and for a colour the 16 colours lack.
std::vector<std::uint8_t> Bmp(const Pixmap& map);
// One 32 x 32 (or smaller) image of 4 bits per pixel in the classic 16-colour palette, with
// its AND mask from the transparent pixels. Throws FormatError naming the first pixel whose
// colour is not in that palette.
std::vector<std::uint8_t> Icon16(const Pixmap& map);

// The classic 16 colours, 0x00BBGGRR, in their palette order.
extern const std::uint32_t kClassicPalette[16];

}  // namespace pixmap
