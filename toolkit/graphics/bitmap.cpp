// TBitmap: an image with a canvas of its own, BMP streams and bitmap resources.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "gfx/bmp.h"
#include "gfx/draw.h"
#include "platform/resources.h"
#include "toolkit/graphics/color_resolve.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

TBitmap::TBitmap() {
  canvas_.BindImage(&image_);
}

TBitmap::TBitmap(int width, int height) : TBitmap() {
  SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  const int old_w = image_.Width();
  const int old_h = image_.Height();
  if (w == old_w && h == old_h) return;
  image_.SetSize(w, h);
  // New pixels take the brush colour, so a bitmap whose brush was set first comes out in
  // that colour.
  if (canvas_.Brush().Style() != bsClear) {
    const gfx::Color c = canvas_.Brush().Resolved().color;
    if (c != gfx::kWhite) {
      if (w > old_w) gfx::FillRect(image_, {old_w, 0, w, h}, c);
      if (h > old_h) gfx::FillRect(image_, {0, old_h, std::min(w, old_w), h}, c);
    }
  }
  canvas_.BindImage(&image_);
}

void TBitmap::SetWidth(int w) {
  SetSize(w, image_.Height());
}

void TBitmap::SetHeight(int h) {
  SetSize(image_.Width(), h);
}

void TBitmap::Assign(const TBitmap& other) {
  if (&other == this) return;
  image_ = other.image_;
  transparent_ = other.transparent_;
  canvas_.BindImage(&image_);
}

void TBitmap::SetImage(gfx::Image img) {
  image_ = std::move(img);
  canvas_.BindImage(&image_);
}

void TBitmap::Mask(TColor transparent) {
  SetImage(gfx::MakeMask(image_, ColorToRGB(transparent)));
}

gfx::Color TBitmap::TransparentColor() const {
  if (image_.Empty()) return gfx::kWhite;
  return image_.Pixel(0, image_.Height() - 1) & 0xFFFFFF;
}

void TBitmap::SaveToStream(TMemoryStream& s) const {
  const std::vector<std::uint8_t> bytes = gfx::WriteBmp(image_);
  s.Write(bytes);
}

void TBitmap::LoadFromStream(TMemoryStream& s) {
  // Read fully before anything changes: a damaged file leaves the bitmap as it was.
  gfx::Image img = gfx::ReadBmp(s.Remaining());
  s.Seek(s.Size());
  SetImage(std::move(img));
}

void TBitmap::LoadFromResource(int id) {
  const std::string name = std::to_string(id);
  const auto data = platform::FindResource(platform::ResourceKind::kBitmap, name);
  if (!data) throw std::runtime_error("bitmap resource " + name + " not found");
  SetImage(gfx::ReadBmp(*data));
}

void TBitmap::DrawOn(TCanvas& canvas, const gfx::Rect& r) const {
  if (transparent_) {
    canvas.DrawImage(r, image_, nullptr, TransparentColor());
  } else {
    canvas.DrawImage(r, image_);
  }
}

}  // namespace tk
