// THemisphereButton at another scale than its stored layout's.
#include <algorithm>

#include "components/hemisphere/Hemibtn.h"
#include "gfx/dpi_scale.h"
#include "gfx/picture_scale.h"

namespace hemi {

void THemisphereButton::ChangeScale(const DesignedLayout& designed) {
  if (!designed_look_) {
    designed_look_ = DesignedLook{bevel_width_, glyph_->Image(), image_out_->Image(),
                                  image_in_->Image(), image_mask_->Image()};
  }
  const DesignedLook& look = *designed_look_;
  rescaling_ = true;
  tk::TGraphicControl::ChangeScale(designed);
  bevel_width_ = std::max(1, gfx::ScaleToDpi(look.bevel_width, Dpi()));
  glyph_->SetImage(gfx::ScalePictureToDpi(look.glyph, Dpi()));
  rescaling_ = false;
  if (Dpi() == gfx::kDesignDpi) {
    image_out_->SetImage(look.out);
    image_in_->SetImage(look.in);
    image_mask_->SetImage(look.mask);
  } else {
    RebuildImages();
  }
  Invalidate();
}

}  // namespace hemi
