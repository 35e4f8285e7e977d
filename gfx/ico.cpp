#include "gfx/ico.h"

#include <string>

#include "base/le_bytes.h"

namespace gfx {
namespace {

using base::GetI32;
using base::GetU16;
using base::GetU32;
using base::PutU16;
using base::PutU32;

// The index of the entry to take from an icon directory whose entries are `entry_bytes` long.
std::size_t PickEntry(std::span<const std::uint8_t> dir, std::size_t entry_bytes, int size) {
  if (dir.size() < 6 || GetU16(dir, 0) != 0 || GetU16(dir, 2) != 1) {
    throw BmpError("not an icon directory");
  }
  const std::size_t count = GetU16(dir, 4);
  if (count == 0) throw BmpError("icon without images");
  if (6 + count * entry_bytes > dir.size()) throw BmpError("icon directory truncated");
  std::size_t best = 0;
  int best_bits = -1;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t e = 6 + i * entry_bytes;
    const int w = dir[e] == 0 ? 256 : dir[e];
    const int h = dir[e + 1] == 0 ? 256 : dir[e + 1];
    const int bits = static_cast<int>(GetU16(dir, e + 6));
    if (w == size && h == size && bits > best_bits) {
      best = i;
      best_bits = bits;
    }
  }
  return best;
}

}  // namespace

void AppendIcoDirectory(std::vector<std::uint8_t>& out, int width, int height, int colours,
                        int bits, std::uint32_t image_bytes) {
  PutU16(out, 0);                                         // reserved
  PutU16(out, 1);                                         // icon
  PutU16(out, 1);                                         // one image
  out.push_back(static_cast<std::uint8_t>(width % 256));  // 0 stands for 256
  out.push_back(static_cast<std::uint8_t>(height % 256));
  out.push_back(static_cast<std::uint8_t>(colours));
  out.push_back(0);
  PutU16(out, 1);  // planes
  PutU16(out, static_cast<std::uint16_t>(bits));
  PutU32(out, image_bytes);
  PutU32(out, kIcoOneImageDirectoryBytes);  // the image follows the directory
}

std::vector<std::uint8_t> IconImageToBmp32(std::span<const std::uint8_t> dib) {
  if (dib.size() >= 4 && dib[0] == 0x89 && dib[1] == 'P') {
    throw BmpError("PNG icon images are not read");
  }
  const std::uint64_t headers = DibHeadersSize(dib);
  const auto width = GetI32(dib, 4);
  const auto double_height = GetI32(dib, 8);
  const std::uint32_t bits = GetU16(dib, 14);
  if (width <= 0 || width > 256 || double_height <= 0 || double_height % 2 != 0 ||
      double_height / 2 > 256) {
    throw BmpError("icon image of a size no icon has");
  }
  const int w = width;
  const int h = double_height / 2;
  const std::uint64_t colour_stride = (static_cast<std::uint64_t>(w) * bits + 31) / 32 * 4;
  const std::uint64_t mask_stride = (static_cast<std::uint64_t>(w) + 31) / 32 * 4;
  const std::uint64_t colour_at = headers;
  const std::uint64_t mask_at = colour_at + colour_stride * static_cast<std::uint64_t>(h);
  if (mask_at + mask_stride * static_cast<std::uint64_t>(h) > dib.size()) {
    throw BmpError("icon image truncated");
  }

  // The colour part alone is a bitmap of the real height: read it as a BMP file.
  std::vector<std::uint8_t> colour(dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(mask_at));
  base::SetU32(colour, 8, static_cast<std::uint32_t>(h));
  base::SetU32(colour, 20, static_cast<std::uint32_t>(mask_at - colour_at));  // image bytes
  Image img;
  try {
    img = ReadBmp(BmpFileFromDib(colour));
  } catch (const BmpError& e) {
    throw BmpError(std::string("icon image: ") + e.what());
  }

  auto transparent = [&](int x, int row_from_bottom) {
    const std::size_t at = static_cast<std::size_t>(mask_at + mask_stride * row_from_bottom) +
                           static_cast<std::size_t>(x / 8);
    return ((dib[at] >> (7 - x % 8)) & 1) != 0;
  };
  bool any_transparent = false;
  for (int r = 0; r < h && !any_transparent; ++r) {
    for (int x = 0; x < w && !any_transparent; ++x) any_transparent = transparent(x, r);
  }

  const std::uint32_t pixel_bytes =
      4u * static_cast<std::uint32_t>(w) * static_cast<std::uint32_t>(h);
  std::vector<std::uint8_t> out;
  out.reserve(kBmp32HeaderBytes + pixel_bytes);
  AppendBmp32Headers(out, static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
  for (int r = 0; r < h; ++r) {  // bottom row first, as the mask is stored
    const int y = h - 1 - r;
    for (int x = 0; x < w; ++x) {
      if (transparent(x, r)) {
        for (int i = 0; i < 4; ++i) out.push_back(0);
        continue;
      }
      const Color c = img.Pixel(x, y);
      out.push_back(static_cast<std::uint8_t>(BlueOf(c)));
      out.push_back(static_cast<std::uint8_t>(GreenOf(c)));
      out.push_back(static_cast<std::uint8_t>(RedOf(c)));
      out.push_back(any_transparent ? 255 : 0);
    }
  }
  return out;
}

std::span<const std::uint8_t> IcoFileImage(std::span<const std::uint8_t> ico, int size) {
  const std::size_t e = 6 + PickEntry(ico, 16, size) * 16;
  const std::uint64_t bytes = GetU32(ico, e + 8);
  const std::uint64_t offset = GetU32(ico, e + 12);
  if (offset + bytes > ico.size()) throw BmpError("icon image lies past the end of the file");
  return ico.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(bytes));
}

std::uint16_t IconGroupImageId(std::span<const std::uint8_t> group, int size) {
  const std::size_t e = 6 + PickEntry(group, 14, size) * 14;
  return static_cast<std::uint16_t>(GetU16(group, e + 12));
}

}  // namespace gfx
