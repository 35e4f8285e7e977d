// TIcon: a colour image with the mask of its transparent pixels.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "base/le_bytes.h"
#include "gfx/bmp.h"
#include "platform/resources.h"
#include "toolkit/graphics.h"

namespace tk {

using base::GetI32;
using base::GetU16;
using base::GetU32;

gfx::Image IconMaskFromBmp(std::span<const std::uint8_t> bmp, int width, int height) {
  // Icons come as 32-bit BMP files whose fourth byte is 255 for opaque pixels and 0 for
  // transparent ones; all zero means the icon has no transparent pixels at all.
  gfx::Image mask(width, height);
  mask.Fill(gfx::kBlack);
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
      if (bmp[offset + row * row_bytes + x * 4 + 3] == 0) mask.SetPixel(x, y, gfx::kWhite);
    }
  }
  return mask;
}

void TIcon::Assign(const TIcon& other) {
  if (&other == this) return;
  image_ = other.image_;
  mask_ = other.mask_;
}

void TIcon::SetImage(gfx::Image image, gfx::Image mask) {
  // A mask that does not fit the image would mark the wrong pixels: an opaque icon is the
  // safe reading.
  if (mask.Width() != image.Width() || mask.Height() != image.Height()) {
    mask = gfx::Image(image.Width(), image.Height());
    mask.Fill(gfx::kBlack);
  }
  image_ = std::move(image);
  mask_ = std::move(mask);
}

void TIcon::LoadFromResource(std::string_view name) {
  const auto data = platform::FindResource(platform::ResourceKind::kIcon, name);
  if (!data) throw std::runtime_error("icon resource " + std::string(name) + " not found");
  gfx::Image img = gfx::ReadBmp(*data);
  SetImage(img, IconMaskFromBmp(*data, img.Width(), img.Height()));
}

void TIcon::DrawOn(TCanvas& canvas, const gfx::Rect& r) const {
  canvas.DrawImage(r, image_, &mask_);
}

}  // namespace tk
