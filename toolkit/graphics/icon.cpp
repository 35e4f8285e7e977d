// TIcon: a colour image with the mask of its transparent pixels.
#include <stdexcept>
#include <string>
#include <utility>

#include "gfx/bmp.h"
#include "gfx/picture_scale.h"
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

void TIcon::AssignScaled(const TIcon& other, unsigned dpi) {
  gfx::Image mask = gfx::ScalePictureToDpi(other.mask_, dpi);
  for (int y = 0; y < mask.Height(); ++y) {
    gfx::Color* row = mask.Row(y);
    for (int x = 0; x < mask.Width(); ++x) {
      row[x] = gfx::GreenOf(row[x]) >= 128 ? gfx::kWhite : gfx::kBlack;
    }
  }
  mask.SetMonochrome(other.mask_.Monochrome());
  SetImage(gfx::ScalePictureToDpi(other.image_, dpi), std::move(mask));
}

void TIcon::DrawOn(TCanvas& canvas, const gfx::Rect& r) const {
  canvas.DrawImage(r, image_, &mask_);
}

}  // namespace tk
