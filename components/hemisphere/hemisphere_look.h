#pragma once
// Everything the image synthesis of a round button reads, gathered in one value so that the
// synthesis runs (and is tested) without any component around it. Colours are already
// resolved to 0x00BBGGRR, except the face channels, which are the raw bytes of FaceColor.
#include <string>

#include "components/hemisphere/hemisphere_bevel.h"
#include "gfx/color.h"
#include "gfx/image.h"
#include "platform/text_engine.h"

namespace hemi {

struct HemisphereLook {
  int width = 25;
  int height = 25;

  THemisphereBevel bevel_outer = hbLowered;
  THemisphereBevel bevel_inner = hbNone;
  int bevel_width = 2;

  bool border_single = false;
  gfx::Color border_color = 0x808080;

  std::string caption;
  platform::FontSpec font;
  gfx::Color font_color = gfx::kBlack;

  bool face_transparent = false;
  bool face_shaded = true;
  int face_red = 128;
  int face_green = 128;
  int face_blue = 128;
  double atten_control = 1.0;

  // Not owned; may be null, which reads like an empty strip.
  const gfx::Image* glyph = nullptr;
  bool glyph_valid = false;
  int num_glyphs = 1;
  int glyph_index = 1;
  bool glyph_mapped = false;
  bool glyph_shaded = true;
  bool glyph_transparent = true;
};

// Number of bevel rings present (0, 1 or 2); the face lies that many bevel widths inside.
constexpr int BevelCount(const HemisphereLook& look) {
  return (look.bevel_outer != hbNone ? 1 : 0) + (look.bevel_inner != hbNone ? 1 : 0);
}

}  // namespace hemi
