#include "platform/x11/x11_utf8.h"

#include "base/utf8.h"

namespace platform::x11 {

std::u32string DecodeUtf8(std::string_view utf8) {
  return base::utf8::DecodeReplacing(utf8);
}

void AppendUtf8(std::string& out, char32_t c) {
  base::utf8::Append(out, c);
}

std::string SanitizeUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char32_t c : DecodeUtf8(bytes)) AppendUtf8(out, c);
  return out;
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size() * 2);
  for (unsigned char c : latin1) AppendUtf8(out, c);
  return out;
}

std::string CutToChars(std::string_view utf8, std::size_t max_chars) {
  std::size_t chars = 0, i = 0;
  while (i < utf8.size() && chars < max_chars) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace platform::x11
