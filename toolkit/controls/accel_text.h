#pragma once
// Captions with accelerator marks: "&Breite:" shows "Breite:" with the B underlined and makes
// Alt+B its key; "&&" shows a single ampersand. With the marks switched off the caption shows
// exactly as written.
#include <cstddef>
#include <string>
#include <string_view>

namespace tk {

enum class AccelMarks { kShown, kIgnored };

struct AccelText {
  std::string display;  // what is drawn
  // Byte range of the underlined character in `display`; begin == end when there is none.
  std::size_t underline_begin = 0;
  std::size_t underline_end = 0;
  char32_t accel = 0;  // the accelerator character as written, 0 for none
  bool HasUnderline() const { return underline_end > underline_begin; }
};

// The first single '&' marks the accelerator; later single marks are dropped without an
// underline, and a lone '&' at the very end shows nothing (there is no letter to mark).
AccelText ParseAccelText(std::string_view caption, AccelMarks marks);

// Case-insensitive for ASCII and the Latin-1 letters, so Alt+h and Alt+H both match "&Höhe"
// and an accelerator on an umlaut matches either case of it.
char32_t FoldAccelChar(char32_t c);
bool SameAccelChar(char32_t a, char32_t b);

}  // namespace tk
