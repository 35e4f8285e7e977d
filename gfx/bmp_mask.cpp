#include <cstddef>

#include "base/le_bytes.h"
#include "gfx/bmp.h"

namespace gfx {

using base::GetI32;
using base::GetU16;
using base::GetU32;

Image BmpTransparencyMask(std::span<const std::uint8_t> bmp, int width, int height) {
  // Icons come as 32-bit BMP files whose fourth byte is 255 for opaque pixels and 0 for
  // transparent ones; all zero means the icon has no transparent pixels at all.
  Image mask(width, height);
  mask.Fill(kBlack);
  if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return mask;
  const std::uint32_t offset = GetU32(bmp, 10);
  const auto file_w = GetI32(bmp, 18);
  const auto file_h = GetI32(bmp, 22);
  const unsigned bpp = GetU16(bmp, 28);
  const std::uint32_t compression = GetU32(bmp, 30);
  if (bpp != 32 || compression != 0 || file_w != width || (file_h != height && file_h != -height)) {
    return mask;
  }
  const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
  if (offset > bmp.size() || (bmp.size() - offset) / row_bytes < static_cast<std::size_t>(height)) {
    return mask;
  }
  bool any_opaque = false;
  for (int y = 0; y < height && !any_opaque; ++y) {
    for (int x = 0; x < width; ++x) {
      if (bmp[offset + y * row_bytes + x * 4 + 3] != 0) {
        any_opaque = true;
        break;
      }
    }
  }
  if (!any_opaque) return mask;
  for (int row = 0; row < height; ++row) {
    const int y = file_h > 0 ? height - 1 - row : row;
    for (int x = 0; x < width; ++x) {
      if (bmp[offset + row * row_bytes + x * 4 + 3] == 0) mask.SetPixel(x, y, kWhite);
    }
  }
  return mask;
}

}  // namespace gfx
