#pragma once
// The edge between our UTF-8 strings and the wide calls of the system. Kept free of
// <windows.h> so the helpers can be tested on their own.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::win32 {

// Malformed input never fails: what cannot be decoded becomes U+FFFD.
std::wstring Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::wstring_view utf16);

// The first `max_chars` characters of `text`, counting a surrogate pair as one character and
// never splitting it; a lone surrogate counts as one character.
std::wstring_view CutToChars(std::wstring_view text, std::size_t max_chars);

// Joins the UTF-16 units of WM_CHAR into characters: a high surrogate waits for its low half.
class CharCombiner {
 public:
  // The characters finished by `unit`: none while a pair is half read, two when a waiting
  // high half is followed by something else. A half without its partner comes out as U+FFFD.
  std::u32string Feed(wchar_t unit);

 private:
  wchar_t pending_high_ = 0;
};

}  // namespace platform::win32
