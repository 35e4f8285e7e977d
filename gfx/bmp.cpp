// Writing BMP files: bottom row first, uncompressed, at the depth of the file an image was
// read from (32 bits without colour table, the form in which button images are stored, for
// one made here); the headers for the other writers of bitmaps, and a DIB made a whole file
// again.
#include "gfx/bmp.h"

#include <optional>
#include <string>
#include <unordered_map>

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

namespace {

// Each pixel's index in `table` (the first of its colour), or nothing when one is not in it.
std::optional<std::vector<std::uint8_t>> PaletteIndices(const Image& img,
                                                        const std::vector<Color>& table) {
  std::unordered_map<Color, std::uint8_t> index;
  for (std::size_t i = table.size(); i-- > 0;) {
    index[table[i] & 0xFFFFFF] = static_cast<std::uint8_t>(i);
  }
  std::vector<std::uint8_t> out;
  out.reserve(img.Pixels().size());
  for (const Color c : img.Pixels()) {
    const auto it = index.find(c & 0xFFFFFF);
    if (it == index.end()) return std::nullopt;
    out.push_back(it->second);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> WriteBmp(const Image& img) {
  const auto w = static_cast<std::uint32_t>(img.Width());
  const auto h = static_cast<std::uint32_t>(img.Height());
  const int file_bits = img.FileBits();
  std::uint32_t bits = file_bits == 24 ? 24 : 32;
  // The file's colour table filled up to the whole depth with black, as the reader takes
  // the entries past a short table.
  std::vector<Color> table;
  std::optional<std::vector<std::uint8_t>> indices;
  if ((file_bits == 1 || file_bits == 4 || file_bits == 8) &&
      img.FileColours().size() <= (std::size_t{1} << file_bits)) {
    table = img.FileColours();
    table.resize(std::size_t{1} << file_bits, kBlack);
    indices = PaletteIndices(img, table);
    if (indices) bits = static_cast<std::uint32_t>(file_bits);
  }
  const std::uint32_t entries = indices ? static_cast<std::uint32_t>(table.size()) : 0;
  const std::uint64_t stride = (std::uint64_t{w} * bits + 31) / 32 * 4;
  const std::uint64_t headers = kBmp32HeaderBytes + 4ull * entries;
  if (headers + stride * h > 0xFFFFFFFFull) throw BmpError("image too large for a BMP file");
  const auto pixel_bytes = static_cast<std::uint32_t>(stride * h);
  std::vector<std::uint8_t> out;
  out.reserve(headers + pixel_bytes);
  AppendBmpFileHeader(out, static_cast<std::uint32_t>(headers) + pixel_bytes,
                      static_cast<std::uint32_t>(headers));
  AppendBmpInfoHeader(out, static_cast<std::int32_t>(w), static_cast<std::int32_t>(h),
                      static_cast<std::uint16_t>(bits), pixel_bytes);
  if (indices) AppendBmpColourTable(out, table);
  for (int y = img.Height() - 1; y >= 0; --y) {
    const std::size_t row_start = out.size();
    const Color* row = img.Row(y);
    if (indices) {
      const std::uint8_t* index = indices->data() + static_cast<std::size_t>(y) * w;
      const int per_byte = 8 / static_cast<int>(bits);
      for (std::uint32_t x = 0; x < w; x += per_byte) {
        std::uint8_t byte = 0;
        for (int k = 0; k < per_byte; ++k) {
          const std::uint8_t v = x + k < w ? index[x + k] : 0;
          byte = static_cast<std::uint8_t>(byte | v << (8 - static_cast<int>(bits) * (k + 1)));
        }
        out.push_back(byte);
      }
    } else {
      for (int x = 0; x < img.Width(); ++x) {
        out.push_back(static_cast<std::uint8_t>(BlueOf(row[x])));
        out.push_back(static_cast<std::uint8_t>(GreenOf(row[x])));
        out.push_back(static_cast<std::uint8_t>(RedOf(row[x])));
        if (bits == 32) out.push_back(0);
      }
    }
    out.resize(row_start + stride, 0);  // rows end on a 4-byte boundary
  }
  return out;
}

}  // namespace gfx
