#pragma once
// BMP files: written bottom-up and uncompressed at the depth the image was read at (32 bits
// without colour table for an image made here); read at 1, 4, 8, 24 and 32 bits, bottom-up
// and top-down, uncompressed or 32-bit bit fields.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/image.h"

namespace gfx {

class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Images above this many pixels are refused before anything is allocated.
inline constexpr std::int64_t kMaxBmpPixels = kMaxImagePixels;

// The 14-byte file header: the whole file's size and where its pixels start.
void AppendBmpFileHeader(std::vector<std::uint8_t>& out, std::uint32_t file_size,
                         std::uint32_t pixel_offset);
// The 40-byte info header of an uncompressed bitmap of `bits` a pixel, its colour table
// holding every colour of that depth (or none above 8 bits); a positive height is stored
// bottom row first. An icon image gives twice its height: the colour bits and the mask.
void AppendBmpInfoHeader(std::vector<std::uint8_t>& out, std::int32_t width, std::int32_t height,
                         std::uint16_t bits, std::uint32_t image_size);
// A colour table: blue, green, red and a zero byte for each colour.
void AppendBmpColourTable(std::vector<std::uint8_t>& out, std::span<const Color> colours);

// The file and info headers of an uncompressed 32-bit BMP file, bottom row first, without
// colour table; its 4 * width * height bytes of pixels follow. The caller has checked that
// the file stays below 4 GB.
inline constexpr std::uint32_t kBmp32HeaderBytes = 14 + 40;
void AppendBmp32Headers(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height);

// A bitmap without its file header (a DIB: a bitmap resource, an icon's image), from the info
// header on. Throws BmpError where the headers are short or run past the end.
// Bytes from the start of the info header to the first pixel: header, masks, colour table.
std::uint64_t DibHeadersSize(std::span<const std::uint8_t> dib);
// The DIB as a whole BMP file: its file header put back.
std::vector<std::uint8_t> BmpFileFromDib(std::span<const std::uint8_t> dib);

// At the image's FileBits: 24 bits as they are; 1, 4 and 8 bits with its file's colour table
// (filled up to the whole depth with black, each pixel the first entry of its colour) where
// every pixel is in that table, else at 32 bits (pixels drawn since in other colours). Throws
// BmpError only for an image whose file would exceed 4 GB.
std::vector<std::uint8_t> WriteBmp(const Image& img);
// Accepts the 12-byte core header and the 40-, 52-, 56-, 108- and 124-byte info headers.
// A 1-bit file whose colour table holds only black and white gives a Monochrome() image.
// Palette indices past the end of the colour table read as black. The alpha byte of
// 32-bit pixels is ignored. Anything else unusual is refused with a BmpError saying what.
Image ReadBmp(std::span<const std::uint8_t> data);  // throws BmpError
// The size the file header of a BMP file claims for the whole file; nothing when the bytes
// do not start with a BMP file header.
std::optional<std::uint32_t> BmpFileSize(std::span<const std::uint8_t> data);
// The transparent pixels (white; the rest black) of a 32-bit uncompressed BMP file of the
// given size, from its alpha bytes. Any other file gives a mask with none.
Image BmpTransparencyMask(std::span<const std::uint8_t> bmp, int width, int height);

}  // namespace gfx
