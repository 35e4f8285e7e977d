#pragma once
// Synthesis of a round button's three cached images from its look: the raised image, the
// pressed image and the mask (black = button pixel, white = background shows through).
#include "components/hemisphere/hemisphere_look.h"
#include "gfx/image.h"
#include "platform/text_engine.h"

namespace hemi {

struct ButtonImages {
  gfx::Image& out;   // raised look
  gfx::Image& in;    // pressed look
  gfx::Image& mask;  // only black and white
};

// Rewrites the three images at look.width x look.height. A look less than 2 pixels wide or
// high leaves them untouched. `text` draws the caption; without one the caption is left out.
// Every work image is a local, so a failure (an image too large to create, a text engine
// that throws) propagates with nothing leaked: the mask is rewritten first, the two looks
// only at the very end.
void RebuildImages(const HemisphereLook& look, platform::TextEngine* text,
                   const ButtonImages& images);

}  // namespace hemi
