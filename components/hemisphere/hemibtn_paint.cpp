// Painting THemisphereButton: the background under the button, the mask and the current
// image combined through two work bitmaps, so that only the mask's black pixels change.
#include "components/hemisphere/Hemibtn.h"

namespace hemi {

void THemisphereButton::Paint() {
  if (Loading()) return;
  // The mask's own size, not the button's: a rebuild skipped for a tiny size leaves the
  // images at an older size.
  const int w = image_mask_->Width();
  const int h = image_mask_->Height();
  const gfx::Rect r{0, 0, w, h};
  tk::TBitmap& image = down_ ? *image_in_ : *image_out_;

  // Both work bitmaps are locals, freed on every path out, a failing copy included.
  tk::TBitmap composite(w, h);
  tk::TCanvas& c = composite.Canvas();
  c.SetCopyMode(gfx::Rop::kSrcCopy);
  c.CopyRect(r, Canvas(), r);  // what the parent shows under the button
  c.SetCopyMode(gfx::Rop::kSrcAnd);
  c.CopyRect(r, image_mask_->Canvas(), r);  // button pixels black, background elsewhere

  tk::TBitmap layer(w, h);
  tk::TCanvas& l = layer.Canvas();
  l.SetCopyMode(gfx::Rop::kSrcCopy);
  l.CopyRect(r, image_mask_->Canvas(), r);
  l.SetCopyMode(gfx::Rop::kSrcErase);
  l.CopyRect(r, image.Canvas(), r);  // the image where the mask is black, black elsewhere

  c.SetCopyMode(gfx::Rop::kSrcPaint);
  c.CopyRect(r, l, r);

  Canvas().CopyRect(r, c, r);  // with the canvas's own copy mode, which stays plain copy
}

}  // namespace hemi
