#pragma once
// Text measuring and drawing into our images. UTF-8 in, pixels out.
#include <string>
#include <string_view>

#include "gfx/image.h"

namespace platform {

// How a system that makes fonts in several qualities is to make this one: kProof is GDI's
// PROOF_QUALITY with the pitch-and-family value 4. Antialiased text only (a mask's aliased
// text keeps its own quality); engines with one quality draw alike either way.
enum class FontQuality { kScreen, kProof };

struct FontSpec {
  std::string name = "MS Sans Serif";
  int height = -11;  // negative: character height in pixels; positive: cell height
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  FontQuality quality = FontQuality::kScreen;
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// Aliased text leaves only the pen colour and untouched pixels: text drawn into a mask keeps
// it black and white.
enum class TextRendering { kAntialiased, kAliased };

struct TextExtent {
  int width = 0;
  int height = 0;  // line height (cell height)
  int ascent = 0;
};

class TextEngine {
 public:
  virtual ~TextEngine() = default;
  // Measured with the routine that draws, so the two never disagree.
  virtual TextExtent Measure(const FontSpec& font, std::string_view utf8) = 0;
  // Draws with the top-left of the text cell at (x, y), transparent background, clipped to
  // `clip`. `escapement_tenths` rotates the text counter-clockwise about (x, y).
  virtual void Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y, const FontSpec& font,
                    std::string_view utf8, gfx::Color color, TextRendering rendering,
                    int escapement_tenths = 0) = 0;
  // What an engine keeps of the fonts first used after a mark (faces, sizes, rendered
  // glyphs) can be let go of together: a window that shows for moments gives back what only
  // it drew with. A font used again is opened again. Engines that keep nothing worth it
  // ignore both.
  virtual unsigned MarkFonts() { return 0; }
  virtual void ForgetFontsSince(unsigned mark) { (void)mark; }
};

}  // namespace platform
