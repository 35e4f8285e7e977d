// Writing BMP files: always 32 bits a pixel, bottom row first, no colour table, the form in
// which button images are stored; the headers for the other writers of bitmaps, and a DIB
// made a whole file again.
#include "gfx/bmp.h"

#include <string>

#include "base/le_bytes.h"

namespace gfx {

void AppendBmpFileHeader(std::vector<std::uint8_t>& out, std::uint32_t file_size,
                         std::uint32_t pixel_offset) {
  out.push_back('B');
  out.push_back('M');
  base::PutU32(out, file_size);
  base::PutU16(out, 0);  // reserved
  base::PutU16(out, 0);  // reserved
  base::PutU32(out, pixel_offset);
}

void AppendBmpInfoHeader(std::vector<std::uint8_t>& out, std::int32_t width, std::int32_t height,
                         std::uint16_t bits, std::uint32_t image_size) {
  using base::PutU16;
  using base::PutU32;
  PutU32(out, 40);  // info header size
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));
  PutU16(out, 1);  // planes
  PutU16(out, bits);
  PutU32(out, 0);  // no compression
  PutU32(out, image_size);
  PutU32(out, 0);  // horizontal resolution
  PutU32(out, 0);  // vertical resolution
  PutU32(out, 0);  // colours used: all of the depth
  PutU32(out, 0);  // important colours
}

void AppendBmpColourTable(std::vector<std::uint8_t>& out, std::span<const Color> colours) {
  for (const Color c : colours) {
    out.push_back(static_cast<std::uint8_t>(BlueOf(c)));
    out.push_back(static_cast<std::uint8_t>(GreenOf(c)));
    out.push_back(static_cast<std::uint8_t>(RedOf(c)));
    out.push_back(0);
  }
}

void AppendBmp32Headers(std::vector<std::uint8_t>& out, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t pixel_bytes = 4 * width * height;
  AppendBmpFileHeader(out, kBmp32HeaderBytes + pixel_bytes, kBmp32HeaderBytes);
  AppendBmpInfoHeader(out, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height), 32,
                      pixel_bytes);
}

namespace {

constexpr std::uint32_t kBitFields = 3;

}  // namespace

std::uint64_t DibHeadersSize(std::span<const std::uint8_t> dib) {
  using base::GetU16;
  using base::GetU32;
  if (dib.size() < 40) throw BmpError("bitmap data too short for its header");
  const std::uint32_t header = GetU32(dib, 0);
  if (header < 40 || header > dib.size()) {
    throw BmpError("bitmap header of " + std::to_string(header) + " bytes");
  }
  const std::uint32_t bits = GetU16(dib, 14);
  const std::uint32_t compression = GetU32(dib, 16);
  const std::uint32_t used = GetU32(dib, 32);
  std::uint64_t size = header;
  if (compression == kBitFields && header == 40) size += 12;
  if (bits <= 8) {
    const std::uint64_t max = std::uint64_t{1} << bits;
    if (used > max) throw BmpError("colour table larger than the bit depth allows");
    size += 4 * (used == 0 ? max : used);
  }
  if (size > dib.size()) throw BmpError("bitmap colour table runs past the end");
  return size;
}

std::vector<std::uint8_t> BmpFileFromDib(std::span<const std::uint8_t> dib) {
  const std::uint64_t headers = DibHeadersSize(dib);
  if (dib.size() > 0xFFFFFFFFull - 14) throw BmpError("bitmap too large");
  std::vector<std::uint8_t> out;
  out.reserve(14 + dib.size());
  AppendBmpFileHeader(out, static_cast<std::uint32_t>(14 + dib.size()),
                      static_cast<std::uint32_t>(14 + headers));
  out.insert(out.end(), dib.begin(), dib.end());
  return out;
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
