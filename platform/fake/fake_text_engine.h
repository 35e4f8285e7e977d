#pragma once
// Text in the built-in bitmap font. A font's height picks a whole scale of the 5 x 9 cells;
// bold draws every glyph twice, one pixel apart; underline and strike-out are bars; any
// angle rotates the laid-out pixels. Only ever the pure text colour is written, so text in
// a mask keeps it black and white in both rendering modes.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/text_engine.h"

namespace platform::fake {

class FakeTextEngine : public TextEngine {
 public:
  TextExtent Measure(const FontSpec& font, std::string_view utf8) override;
  void Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y, const FontSpec& font,
            std::string_view utf8, gfx::Color color, TextRendering rendering,
            int escapement_tenths = 0) override;

  // The scale of the cells for a font (1 for the forms' 11-pixel fonts).
  static int ScaleFor(const FontSpec& font);
  // How many times Draw ran, and the rendering, font and angle it was last asked for.
  int DrawCount() const { return draws_; }
  TextRendering LastRendering() const { return last_rendering_; }
  const FontSpec& LastFont() const { return last_font_; }
  int LastEscapement() const { return last_escapement_; }

 private:
  int draws_ = 0;
  TextRendering last_rendering_ = TextRendering::kAntialiased;
  FontSpec last_font_;
  int last_escapement_ = 0;
};

// Sine and cosine of a whole number of tenths of a degree from plain double arithmetic, so
// rotated text has the same pixels on every target.
void SinCosTenths(int tenths, double& s, double& c);

}  // namespace platform::fake
