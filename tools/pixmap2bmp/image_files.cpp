#include "image_files.h"

#include <string>

#include "gfx/bmp.h"
#include "gfx/ico.h"

namespace pixmap {

const std::uint32_t kClassicPalette[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

namespace {

void PutBgr(std::vector<std::uint8_t>& out, std::uint32_t c) {
  out.push_back(static_cast<std::uint8_t>((c >> 16) & 0xFF));
  out.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
  out.push_back(static_cast<std::uint8_t>(c & 0xFF));
}

bool HasTransparency(const Pixmap& map) {
  for (const Pixel& p : map.pixels) {
    if (!p) return true;
  }
  return false;
}

int PaletteIndex(std::uint32_t c) {
  for (int i = 0; i < 16; ++i) {
    if (kClassicPalette[i] == c) return i;
  }
  return -1;
}

std::string Hex(std::uint32_t bgr) {
  static const char* digits = "0123456789ABCDEF";
  const std::uint32_t rgb = ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
  std::string s;
  for (int shift = 20; shift >= 0; shift -= 4) s += digits[(rgb >> shift) & 0xF];
  return s;
}

}  // namespace

std::vector<std::uint8_t> Bmp32(const Pixmap& map) {
  if (map.width > 4096 || map.height > 4096) throw FormatError("picture too large for a BMP");
  const bool alpha = HasTransparency(map);
  const std::uint32_t image_size = 4u * map.width * map.height;
  std::vector<std::uint8_t> out;
  out.reserve(54 + image_size);
  gfx::AppendBmp32Headers(out, static_cast<std::uint32_t>(map.width),
                          static_cast<std::uint32_t>(map.height));
  for (int y = map.height - 1; y >= 0; --y) {
    for (int x = 0; x < map.width; ++x) {
      const Pixel p = map.At(x, y);
      PutBgr(out, p.value_or(0));
      out.push_back(alpha ? (p ? 255 : 0) : 0);
    }
  }
  return out;
}

namespace {

std::uint32_t OpaquePixel(const Pixmap& map, int x, int y) {
  const Pixel p = map.At(x, y);
  if (!p) {
    throw FormatError("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                      ") is transparent, which a " + std::to_string(map.bits) +
                      "-bit BMP cannot hold");
  }
  return *p;
}

int ClassicIndex(const Pixmap& map, int x, int y) {
  const std::uint32_t c = OpaquePixel(map, x, y);
  const int index = PaletteIndex(c);
  if (index < 0) {
    throw FormatError("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") has colour " +
                      Hex(c) + ", which is not one of the 16 colours");
  }
  return index;
}

std::vector<std::uint8_t> BmpPalettedOrRgb(const Pixmap& map) {
  if (map.width > 4096 || map.height > 4096) throw FormatError("picture too large for a BMP");
  const int row_bytes = ((map.width * map.bits + 31) / 32) * 4;
  const int palette_bytes = map.bits == 4 ? 16 * 4 : 0;
  const auto image_size = static_cast<std::uint32_t>(row_bytes * map.height);
  const auto offset = static_cast<std::uint32_t>(54 + palette_bytes);
  std::vector<std::uint8_t> out;
  gfx::AppendBmpFileHeader(out, offset + image_size, offset);
  gfx::AppendBmpInfoHeader(out, map.width, map.height, static_cast<std::uint16_t>(map.bits),
                           image_size);
  if (map.bits == 4) gfx::AppendBmpColourTable(out, kClassicPalette);
  for (int y = map.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(row_bytes), 0);
    for (int x = 0; x < map.width; ++x) {
      if (map.bits == 4) {
        const int index = ClassicIndex(map, x, y);
        row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
      } else {
        const std::uint32_t c = OpaquePixel(map, x, y);
        row[3 * x] = static_cast<std::uint8_t>((c >> 16) & 0xFF);
        row[3 * x + 1] = static_cast<std::uint8_t>((c >> 8) & 0xFF);
        row[3 * x + 2] = static_cast<std::uint8_t>(c & 0xFF);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> Bmp(const Pixmap& map) {
  return map.bits == 32 ? Bmp32(map) : BmpPalettedOrRgb(map);
}

std::vector<std::uint8_t> Icon16(const Pixmap& map) {
  if (map.width > 256 || map.height > 256 || map.width % 8 != 0) {
    throw FormatError("an icon is at most 256 pixels wide, a multiple of 8");
  }
  std::vector<std::uint8_t> xor_bits, and_bits;
  const int xor_row = ((map.width * 4 + 31) / 32) * 4;
  const int and_row = ((map.width + 31) / 32) * 4;
  for (int y = map.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> xr(xor_row, 0), ar(and_row, 0);
    for (int x = 0; x < map.width; ++x) {
      const Pixel p = map.At(x, y);
      int index = 0;
      if (p) {
        index = ClassicIndex(map, x, y);
      } else {
        ar[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
      xr[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
    }
    xor_bits.insert(xor_bits.end(), xr.begin(), xr.end());
    and_bits.insert(and_bits.end(), ar.begin(), ar.end());
  }
  const std::uint32_t image_bytes =
      40 + 16 * 4 + static_cast<std::uint32_t>(xor_bits.size() + and_bits.size());
  std::vector<std::uint8_t> out;
  gfx::AppendIcoDirectory(out, map.width, map.height, 16, 4, image_bytes);
  // An icon image's header counts the XOR and AND bitmaps together: twice the height.
  gfx::AppendBmpInfoHeader(out, map.width, map.height * 2, 4,
                           static_cast<std::uint32_t>(xor_bits.size() + and_bits.size()));
  gfx::AppendBmpColourTable(out, kClassicPalette);
  out.insert(out.end(), xor_bits.begin(), xor_bits.end());
  out.insert(out.end(), and_bits.begin(), and_bits.end());
  return out;
}

}  // namespace pixmap
