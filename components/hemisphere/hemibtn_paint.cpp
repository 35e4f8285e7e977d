// Painting THemisphereButton: the current image laid over what the parent shows, so that
// only the mask's black pixels change.
#include "components/hemisphere/Hemibtn.h"

namespace hemi {

void THemisphereButton::Paint() {
  if (Loading()) return;
  const gfx::Image& image = (down_ ? *image_in_ : *image_out_).Image();
  const gfx::Image& mask = image_mask_->Image();
  // Images read from a stream may be monochrome; they then meet the paint as they would
  // meet a fresh colour bitmap, white as its brush and black as its text colour.
  gfx::MonoColors mono;
  if (image.Monochrome() || mask.Monochrome()) mono = tk::TBitmap().Canvas().MonoMapping();
  // The mask's own size, not the button's: a rebuild skipped for a tiny size leaves the
  // images at an older size. The canvas's copy mode stays plain copy unless someone set it.
  Canvas().MaskedDraw(0, 0, image, mask, mono);
}

}  // namespace hemi
