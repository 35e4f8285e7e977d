// TCanvas block copies and drawing of graphics.
#include "toolkit/graphics/canvas_clip.h"
#include "toolkit/graphics/graphics.h"

namespace tk {

void TCanvas::BitBlt(int x, int y, int w, int h, TCanvas& src, int sx, int sy, gfx::Rop rop) {
  if (!image_ || !src.image_) return;
  const gfx::Rect r =
      detail::ClippedBlt(*image_, clip_, x + origin_.x, y + origin_.y, w, h, *src.image_,
                         sx + src.origin_.x, sy + src.origin_.y, rop, MonoMapping());
  Changed(r);
}

void TCanvas::CopyRect(const gfx::Rect& dst_rect, TCanvas& src, const gfx::Rect& src_rect) {
  if (!image_ || !src.image_ || dst_rect.Empty() || src_rect.Empty()) return;
  if (dst_rect.Width() == src_rect.Width() && dst_rect.Height() == src_rect.Height()) {
    BitBlt(dst_rect.left, dst_rect.top, dst_rect.Width(), dst_rect.Height(), src, src_rect.left,
           src_rect.top, copy_mode_);
    return;
  }
  // Stretch into a block of the destination's size first, then combine it with the copy
  // mode, so stretching and raster operations compose like one transfer.
  gfx::Image block(dst_rect.Width(), dst_rect.Height());
  gfx::StretchBlt(block, block.Bounds(), *src.image_,
                  src_rect.Offset(src.origin_.x, src.origin_.y));
  block.SetMonochrome(src.image_->Monochrome());
  const gfx::Rect r =
      detail::ClippedBlt(*image_, clip_, dst_rect.left + origin_.x, dst_rect.top + origin_.y,
                         block.Width(), block.Height(), block, 0, 0, copy_mode_, MonoMapping());
  Changed(r);
}

void TCanvas::MaskedDraw(int x, int y, const gfx::Image& image, const gfx::Image& mask,
                         gfx::MonoColors mono) {
  if (!image_ || mask.Empty()) return;
  const gfx::Rect block =
      gfx::Rect::FromSize(x + origin_.x, y + origin_.y, mask.Width(), mask.Height());
  const gfx::Rect r = block.Intersect(clip_).Intersect(image_->Bounds());
  if (r.Empty()) return;
  gfx::MaskedBlt(*image_, r, block.left, block.top, image, mask, copy_mode_, mono);
  Changed(r);
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic) {
  if (graphic.Empty()) return;
  graphic.DrawOn(*this, gfx::Rect::FromSize(x, y, graphic.Width(), graphic.Height()));
}

void TCanvas::StretchDraw(const gfx::Rect& r, const TGraphic& graphic) {
  if (graphic.Empty() || r.Empty()) return;
  graphic.DrawOn(*this, r);
}

}  // namespace tk

namespace tk {

void TCanvas::DrawImage(const gfx::Rect& r, const gfx::Image& image, const gfx::Image* mask,
                        std::optional<gfx::Color> transparent) {
  if (!image_ || image.Empty() || r.Empty()) return;
  const bool same_size = r.Width() == image.Width() && r.Height() == image.Height();
  gfx::Image stretched;
  const gfx::Image* block = &image;
  if (!same_size) {
    stretched = gfx::Image(r.Width(), r.Height());
    gfx::StretchBlt(stretched, stretched.Bounds(), image, image.Bounds());
    stretched.SetMonochrome(image.Monochrome());
    block = &stretched;
  }
  const bool use_mask = mask && mask->Width() == image.Width() && mask->Height() == image.Height();
  if (!use_mask && !transparent) {
    const gfx::Rect t =
        detail::ClippedBlt(*image_, clip_, r.left + origin_.x, r.top + origin_.y, block->Width(),
                           block->Height(), *block, 0, 0, copy_mode_, MonoMapping());
    Changed(t);
    return;
  }
  gfx::Image stretched_mask;
  const gfx::Image* m = use_mask ? mask : nullptr;
  if (m && !same_size) {
    stretched_mask = gfx::Image(r.Width(), r.Height());
    gfx::StretchBlt(stretched_mask, stretched_mask.Bounds(), *mask, mask->Bounds());
    m = &stretched_mask;
  }
  const gfx::Rect dst = r.Offset(origin_.x, origin_.y);
  const gfx::Rect area = dst.Intersect(clip_).Intersect(image_->Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const int bx = x - dst.left;
      const int by = y - dst.top;
      const gfx::Color c = block->Pixel(bx, by) & 0xFFFFFF;
      if (m && (m->Pixel(bx, by) & 0xFFFFFF) == gfx::kWhite) continue;
      if (transparent && c == (*transparent & 0xFFFFFF)) continue;
      image_->SetPixel(x, y, c);
    }
  }
  Changed(area);
}

}  // namespace tk
