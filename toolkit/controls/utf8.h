#pragma once
// UTF-8 stepping for the text controls. A byte that does not start a well-formed sequence
// counts as one character of its own, so malformed text can still be walked, edited and cut
// without ever splitting a valid character.
#include <cstddef>
#include <string>
#include <string_view>

namespace tk::utf8 {

// Byte length of the character starting at `pos` (1 for a malformed byte); 0 at the end.
std::size_t CharLength(std::string_view s, std::size_t pos);
// The code point starting at `pos` (U+FFFD for a malformed byte).
char32_t Decode(std::string_view s, std::size_t pos);
// Boundary after / before the character at `pos`; clamps at the ends.
std::size_t Next(std::string_view s, std::size_t pos);
std::size_t Prev(std::string_view s, std::size_t pos);
// The nearest boundary at or before `pos`.
std::size_t FloorBoundary(std::string_view s, std::size_t pos);
void Append(std::string& out, char32_t c);
std::string Encode(char32_t c);

}  // namespace tk::utf8
