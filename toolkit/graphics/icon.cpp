// TIcon: a colour image with the mask of its transparent pixels.
#include <stdexcept>
#include <string>

#include "gfx/bmp.h"
#include "platform/resources.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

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
  SetImage(img, gfx::BmpTransparencyMask(*data, img.Width(), img.Height()));
}

void TIcon::DrawOn(TCanvas& canvas, const gfx::Rect& r) const {
  canvas.DrawImage(r, image_, &mask_);
}

}  // namespace tk
