#pragma once
// Text arriving from other programs' windows is not to be trusted: captions may be Latin-1
// or broken UTF-8. These helpers turn what the server gives into valid UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::x11 {

// Every code point of valid UTF-8, each ill-formed sequence replaced by U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t c);
// Valid UTF-8 in, valid UTF-8 out; ill-formed sequences become U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);
std::string Latin1ToUtf8(std::string_view latin1);
// The first `max_chars` code points of valid UTF-8.
std::string CutToChars(std::string_view utf8, std::size_t max_chars);

}  // namespace platform::x11
