#pragma once
// The fake text engine's built-in font: 5 x 9 cells (rows 0 to 6 above the baseline, 7 and
// 8 for descenders) for printable ASCII, the German umlauts, sharp s and the en dash; every
// other character is drawn as a box. Built in, so the same text gives the same pixels on
// every target.
namespace platform::fake::font {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphRows = 9;
inline constexpr int kAscentRows = 7;
// Advance of one character: the glyph and a column of space.
inline constexpr int kAdvance = 6;
// Line height: the glyph rows and one row of leading.
inline constexpr int kLineRows = 10;

// Whether the font has its own glyph for `c` (false: it is drawn as a box).
bool HasGlyph(char32_t c);
// Whether pixel (col, row) of the glyph of `c` is set.
bool GlyphPixel(char32_t c, int col, int row);

}  // namespace platform::fake::font
