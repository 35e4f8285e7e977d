#pragma once
// Text with FreeType, faces found by fontconfig. Needs no X server: it draws into our images.
#include <memory>
#include <string>
#include <vector>

#include "platform/text_engine.h"

namespace platform::x11 {

// Where the faces come from: the system's fonts, or none at all (a machine without fonts
// must draw nothing and measure nothing, and not crash). kSystem looks for the stand-ins of
// the forms' faces where the distributions install them first, and starts fontconfig only
// for a face not found there; kSystemSearch asks fontconfig for every face.
enum class FontSource { kSystem, kSystemSearch, kNone };

class FreeTypeTextEngine : public TextEngine {
 public:
  explicit FreeTypeTextEngine(FontSource source = FontSource::kSystem);
  // With the forms' stand-in faces looked for first in `usual_folders`, in order.
  FreeTypeTextEngine(FontSource source, std::vector<std::string> usual_folders);
  ~FreeTypeTextEngine() override;
  FreeTypeTextEngine(const FreeTypeTextEngine&) = delete;
  FreeTypeTextEngine& operator=(const FreeTypeTextEngine&) = delete;

  TextExtent Measure(const FontSpec& font, std::string_view utf8) override;
  void Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y, const FontSpec& font,
            std::string_view utf8, gfx::Color color, TextRendering rendering,
            int escapement_tenths = 0) override;

  // The family of the face that stands in for `font`, empty when there is no font at all.
  std::string ResolvedFamily(const FontSpec& font);
  // Whether fontconfig had to be started: some face was not in its usual place.
  bool SearchStarted() const;
  unsigned MarkFonts() override;
  void ForgetFontsSince(unsigned mark) override;
  // Whether a size of a face is kept open for `font` now.
  bool Keeps(const FontSpec& font) const;

  // Where each glyph of a text goes and which face it is from, in visual order (left to
  // right): what Measure and Draw place. Glyph 0 is a face's box for a missing character.
  struct GlyphPlace {
    std::string family;
    std::string file;  // with the index of the face in it
    long index = 0;
    unsigned glyph = 0;
    int x = 0;           // pen position from the start of the text
    int y = 0;           // downwards from the baseline
    std::size_t at = 0;  // the first character it draws (controls, which take no room, skipped)
  };
  std::vector<GlyphPlace> Places(const FontSpec& font, std::string_view utf8);
  // Whether the shaping libraries were asked for: text that needs none leaves them unopened.
  bool ShapingOpened() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::x11
