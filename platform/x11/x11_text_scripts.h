#pragma once
// What a text needs beyond one glyph per character after another, character by character:
// cheap tests, so text that needs nothing of it (Latin, Greek, Cyrillic, CJK) is laid out as
// it always was. And the direction of each character, from FriBidi.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::x11 {

struct FriBidi;

// Whether a character takes part in shaping: joined, reordered inside a syllable, or placed
// on another (combining marks, Arabic, Indic, Thai, the joiners and variation selectors).
bool NeedsShaping(char32_t c);
// Whether a character can make text run right to left: a letter of a right-to-left script or
// one of the marks and controls of direction.
bool NeedsBidi(char32_t c);
// Whether a character is drawn as nothing at all where no face has it (joiners, direction
// marks, variation selectors, tags).
bool DrawsNothing(char32_t c);

// The embedding level of each character (odd: right to left), the base direction taken from
// the first strong character; all zero where FriBidi is missing.
std::vector<std::uint8_t> BidiLevels(const FriBidi* fribidi, const std::u32string& text);

// The visual order of runs with the given levels, left to right, as indices into `levels`:
// from the highest level down to the lowest odd one, every sequence at that level or above
// is reversed.
std::vector<std::size_t> VisualOrder(const std::vector<std::uint8_t>& levels);

}  // namespace platform::x11
