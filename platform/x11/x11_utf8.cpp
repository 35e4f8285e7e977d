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
  return base::utf8::ReplaceMalformed(bytes);
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size() * 2);
  for (unsigned char c : latin1) AppendUtf8(out, c);
  return out;
}

std::string CutToChars(std::string_view utf8, std::size_t max_chars) {
  return std::string(base::utf8::CutReplacing(utf8, max_chars));
}

}  // namespace platform::x11
