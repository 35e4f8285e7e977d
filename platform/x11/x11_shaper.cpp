#include "platform/x11/x11_shaper.h"

#include <cmath>

#include "platform/x11/x11_shaping_libs.h"

namespace platform::x11 {

Shaper::Shaper(const HarfBuzz& hb, FT_Face face, double em) : hb_(hb) {
  // HarfBuzz reads the face's tables through FreeType but measures with its own functions:
  // the sizes of one face share it, each with its own scale.
  hb_face_t* hb_face = hb_.ft_face_create_referenced(face);
  if (!hb_face) return;
  font_ = hb_.font_create(hb_face);
  hb_.face_destroy(hb_face);  // the font keeps its own reference
  if (!font_) return;
  hb_.ot_font_set_funcs(font_);
  const int scale = static_cast<int>(std::lround(em * 64));
  hb_.font_set_scale(font_, scale, scale);
}

Shaper::~Shaper() {
  if (font_) hb_.font_destroy(font_);
}

std::vector<ShapedGlyph> Shaper::Shape(const std::u32string& text, std::size_t start,
                                       std::size_t end, bool right_to_left) const {
  std::vector<ShapedGlyph> out;
  if (!font_ || start >= end) return out;
  hb_buffer_t* buffer = hb_.buffer_create();
  if (!buffer) return out;
  hb_.buffer_add_codepoints(buffer, reinterpret_cast<const hb_codepoint_t*>(text.data()),
                            static_cast<int>(text.size()), static_cast<unsigned>(start),
                            static_cast<int>(end - start));
  hb_.buffer_set_direction(buffer, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_.buffer_guess_segment_properties(buffer);
  hb_.shape(font_, buffer, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_.buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* pos = hb_.buffer_get_glyph_positions(buffer, nullptr);
  out.reserve(count);
  for (unsigned i = 0; info && pos && i < count; ++i) {
    out.push_back(
        {info[i].codepoint, info[i].cluster, pos[i].x_advance, pos[i].x_offset, pos[i].y_offset});
  }
  hb_.buffer_destroy(buffer);
  return out;
}

}  // namespace platform::x11
