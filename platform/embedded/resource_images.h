#pragma once
// Pictures between their resource forms and the whole BMP files that FindResource hands out,
// shared by the Windows resource lookup (which gets the resource compiler's forms back from
// the executable) and tools/embed (which makes the same blobs for the embedded table), so both
// targets hand out identical bytes. gfx reads and writes the formats (gfx/bmp.h, gfx/ico.h);
// here its errors become ResourceImageErrors.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace platform {

class ResourceImageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A bitmap resource is a BMP file without its 14-byte file header; this puts it back.
std::vector<std::uint8_t> BmpFileFromDib(std::span<const std::uint8_t> dib);

// An icon image as an ICO file (or an RT_ICON resource) stores it: an info header of twice
// the height, colour table, colour bits, then the 1-bit AND mask. The result is the form
// FindResource gives for icons: a 32-bit BMP file, bottom row first, each pixel blue, green,
// red and a fourth byte that is 255 for opaque pixels and 0 for transparent ones (which are
// black); an icon without transparent pixels has 0 there throughout.
std::vector<std::uint8_t> IconBmpFromDib(std::span<const std::uint8_t> dib);

// The image of `size` x `size` pixels with the most colours from an ICO file (the first image
// when there is none of that size).
std::span<const std::uint8_t> IcoFileImage(std::span<const std::uint8_t> ico, int size = 32);

// The resource number of that image from an icon group resource (the ICO directory with
// numbers in place of offsets).
std::uint16_t IconGroupImageId(std::span<const std::uint8_t> group, int size = 32);

}  // namespace platform
