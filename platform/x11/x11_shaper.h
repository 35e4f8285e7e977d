#pragma once
// One size of a face as HarfBuzz shapes with it: glyphs chosen by the face's own rules
// (letters joined, syllables reordered, marks placed) in positions of 1/64 pixel.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>
#include <vector>

struct hb_font_t;

namespace platform::x11 {

struct HarfBuzz;

struct ShapedGlyph {
  FT_UInt glyph = 0;
  std::size_t cluster = 0;  // index of the first character it draws
  long advance = 0;         // 1/64 pixel
  long x_offset = 0;        // from the pen, 1/64 pixel
  long y_offset = 0;        // upwards, 1/64 pixel
};

class Shaper {
 public:
  // `face` must outlive the shaper; `em` is the size in pixels.
  Shaper(const HarfBuzz& hb, FT_Face face, double em);
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  bool Usable() const { return font_ != nullptr; }
  // The characters [start, end) of `text`, the rest of it as context (an Arabic letter joins
  // across the end of a run), in visual order: right to left text's last glyph first.
  std::vector<ShapedGlyph> Shape(const std::u32string& text, std::size_t start, std::size_t end,
                                 bool right_to_left) const;

 private:
  const HarfBuzz& hb_;
  hb_font_t* font_ = nullptr;
};

}  // namespace platform::x11
