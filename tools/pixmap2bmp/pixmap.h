#pragma once
// A picture kept as text in the repository: a legend that gives each character a colour (or
// makes it transparent), then one line of characters per pixel row, top row first.
//
//   # comment
//   colour . none     surround, transparent
//   colour k 000000   frame
//   pixels
//   ..kkkk..
//
// `bits 24` or `bits 4` before the pixels asks for a BMP of that depth (opaque pictures
// only; 4 bits takes the classic 16 colours); the default is 32 bits.
// Colours are written RRGGBB, as people read them; the pixels come out as 0x00BBGGRR.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pixmap {

class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// 0x00BBGGRR, or nothing for a transparent pixel.
using Pixel = std::optional<std::uint32_t>;

struct Pixmap {
  int width = 0;
  int height = 0;
  int bits = 32;              // of the BMP file
  std::vector<Pixel> pixels;  // row by row, top row first
  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Throws ParseError naming the line for anything malformed: an unknown character in a row,
// rows of different lengths, a character defined twice, a bad colour, no rows at all.
Pixmap Parse(std::string_view text);

}  // namespace pixmap
