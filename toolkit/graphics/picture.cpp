// TPicture: either a bitmap or an icon.
#include "toolkit/graphics/graphics.h"

namespace tk {

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

TBitmap& TPicture::Bitmap() {
  icon_.reset();
  if (!bitmap_) bitmap_ = std::make_unique<TBitmap>();
  return *bitmap_;
}

void TPicture::SetIcon(const TIcon& icon) {
  auto copy = std::make_unique<TIcon>();
  copy->Assign(icon);
  bitmap_.reset();
  icon_ = std::move(copy);
}

void TPicture::SetBitmap(const TBitmap& bmp) {
  auto copy = std::make_unique<TBitmap>();
  copy->Assign(bmp);
  icon_.reset();
  bitmap_ = std::move(copy);
}

const TGraphic* TPicture::Graphic() const {
  if (bitmap_) return bitmap_.get();
  return icon_.get();
}

void TPicture::Clear() {
  bitmap_.reset();
  icon_.reset();
}

int TPicture::Width() const {
  const TGraphic* g = Graphic();
  return g ? g->Width() : 0;
}

int TPicture::Height() const {
  const TGraphic* g = Graphic();
  return g ? g->Height() : 0;
}

}  // namespace tk
