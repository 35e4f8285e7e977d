// Writing BMP files: always 32 bits a pixel, bottom row first, no colour table, the form in
// which button images are stored.
#include "gfx/bmp.h"

#include "base/le_bytes.h"

namespace gfx {

void AppendBmp32Headers(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height) {
  using base::PutU16;
  using base::PutU32;
  const std::uint32_t pixel_bytes = 4 * width * height;
  out.push_back('B');
  out.push_back('M');
  PutU32(out, kBmp32HeaderBytes + pixel_bytes);  // file size
  PutU16(out, 0);                                // reserved
  PutU16(out, 0);                                // reserved
  PutU32(out, kBmp32HeaderBytes);                // offset of the pixels
  PutU32(out, 40);                               // info header size
  PutU32(out, width);
  PutU32(out, height);  // positive: bottom row first
  PutU16(out, 1);       // planes
  PutU16(out, 32);
  PutU32(out, 0);  // no compression
  PutU32(out, pixel_bytes);
  PutU32(out, 0);  // horizontal resolution
  PutU32(out, 0);  // vertical resolution
  PutU32(out, 0);  // colours used
  PutU32(out, 0);  // important colours
}

std::vector<std::uint8_t> WriteBmp(const Image& img) {
  const auto w = static_cast<std::uint32_t>(img.Width());
  const auto h = static_cast<std::uint32_t>(img.Height());
  if (4ull * w * h + kBmp32HeaderBytes > 0xFFFFFFFFull) {
    throw BmpError("image too large for a BMP file");
  }
  const std::uint32_t pixel_bytes = 4 * w * h;
  std::vector<std::uint8_t> out;
  out.reserve(kBmp32HeaderBytes + pixel_bytes);
  AppendBmp32Headers(out, w, h);
  for (int y = img.Height() - 1; y >= 0; --y) {
    const Color* row = img.Row(y);
    for (int x = 0; x < img.Width(); ++x) {
      out.push_back(static_cast<std::uint8_t>(BlueOf(row[x])));
      out.push_back(static_cast<std::uint8_t>(GreenOf(row[x])));
      out.push_back(static_cast<std::uint8_t>(RedOf(row[x])));
      out.push_back(0);
    }
  }
  return out;
}

}  // namespace gfx
