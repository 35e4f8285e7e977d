#pragma once
// Writes BMP files of every supported kind for the reader tests, straight from the file
// format's layout, independently of the code under test.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/color.h"

namespace gfx::testing {

struct BmpFixture {
  int width = 5;
  int height = 3;  // negative: top row first
  int bits = 24;
  std::uint32_t header_bytes = 40;  // 12, 40, 52, 56, 108 or 124
  std::uint32_t compression = 0;
  std::vector<Color> palette;                                     // for 1, 4 and 8 bits
  std::uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};  // red, green, blue

  int Rows() const { return std::abs(height); }

  // The colour of pixel (x, y), y counted from the top. Palette images use index
  // (x + 2y) mod palette size.
  int Index(int x, int y) const { return (x + 2 * y) % static_cast<int>(palette.size()); }
  Color Expected(int x, int y) const {
    if (bits <= 8) return palette[Index(x, y)];
    return MakeColor(x * 40 + 3, y * 30 + 5, x + y * 7 + 200);
  }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> out;
    auto u16 = [&](std::uint32_t v) {
      out.push_back(v & 0xFF);
      out.push_back((v >> 8) & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
      u16(v & 0xFFFF);
      u16(v >> 16);
    };
    const bool core = header_bytes == 12;
    const std::uint32_t entry = core ? 3 : 4;
    const bool separate_masks = compression == 3 && header_bytes == 40;
    const std::uint32_t table = static_cast<std::uint32_t>(palette.size()) * entry;
    const std::uint32_t offset = 14 + header_bytes + (separate_masks ? 12 : 0) + table;
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
    const std::uint32_t size = offset + stride * Rows();

    out.push_back('B');
    out.push_back('M');
    u32(size);
    u32(0);
    u32(offset);
    u32(header_bytes);
    if (core) {
      u16(width);
      u16(height);
      u16(1);
      u16(bits);
    } else {
      u32(static_cast<std::uint32_t>(width));
      u32(static_cast<std::uint32_t>(height));
      u16(1);
      u16(bits);
      u32(compression);
      u32(stride * Rows());
      u32(2835);
      u32(2835);
      u32(static_cast<std::uint32_t>(palette.size()));
      u32(0);
      std::uint32_t written = 40;
      if (header_bytes >= 52) {
        for (const std::uint32_t m : masks) u32(m);
        written += 12;
      }
      while (written < header_bytes) {  // alpha mask, colour space and the rest: zero
        out.push_back(0);
        ++written;
      }
      if (separate_masks) {
        for (const std::uint32_t m : masks) u32(m);
      }
    }
    for (const Color c : palette) {
      out.push_back(BlueOf(c));
      out.push_back(GreenOf(c));
      out.push_back(RedOf(c));
      if (!core) out.push_back(0);
    }
    for (int r = 0; r < Rows(); ++r) {
      const int y = height < 0 ? r : Rows() - 1 - r;
      std::vector<std::uint8_t> row(stride, 0);
      for (int x = 0; x < width; ++x) {
        if (bits == 1) {
          row[x / 8] |= static_cast<std::uint8_t>(Index(x, y) << (7 - x % 8));
        } else if (bits == 4) {
          row[x / 2] |= static_cast<std::uint8_t>(Index(x, y) << (x % 2 == 0 ? 4 : 0));
        } else if (bits == 8) {
          row[x] = static_cast<std::uint8_t>(Index(x, y));
        } else if (bits == 24) {
          const Color c = Expected(x, y);
          row[3 * x] = BlueOf(c);
          row[3 * x + 1] = GreenOf(c);
          row[3 * x + 2] = RedOf(c);
        } else {
          const Color c = Expected(x, y);
          std::uint32_t v = 0xA5000000u;  // junk in the unused byte
          if (compression == 3) {
            v = 0;
            const int channel[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
            for (int i = 0; i < 3; ++i) {
              // Place the channel's top bits into its mask.
              std::uint32_t m = masks[i];
              int shift = 0;
              while (m != 0 && (m & 1) == 0) {
                m >>= 1;
                ++shift;
              }
              int width_bits = 0;
              while (m & 1) {
                m >>= 1;
                ++width_bits;
              }
              const std::uint32_t part =
                  width_bits >= 8 ? static_cast<std::uint32_t>(channel[i]) << (width_bits - 8)
                                  : static_cast<std::uint32_t>(channel[i]) >> (8 - width_bits);
              v |= part << shift;
            }
          } else {
            v |= static_cast<std::uint32_t>(c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
          }
          for (int b = 0; b < 4; ++b) row[4 * x + b] = (v >> (8 * b)) & 0xFF;
        }
      }
      out.insert(out.end(), row.begin(), row.end());
    }
    return out;
  }
};

}  // namespace gfx::testing
