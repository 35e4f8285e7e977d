#include "platform/win32/utf16.h"

#include <windows.h>

#include <climits>

namespace platform::win32 {
namespace {

constexpr bool IsHigh(wchar_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool IsLow(wchar_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}
constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::wstring Utf8ToUtf16(std::string_view utf8) {
  // The conversion calls count in int; longer input is cut rather than overflowing.
  if (utf8.size() > static_cast<std::size_t>(INT_MAX / 2)) utf8 = utf8.substr(0, INT_MAX / 2);
  if (utf8.empty()) return {};
  const int in_len = static_cast<int>(utf8.size());
  // Without MB_ERR_INVALID_CHARS malformed sequences turn into U+FFFD instead of failing.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in_len, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), in_len, out.data(), n);
  return out;
}

std::string Utf16ToUtf8(std::wstring_view utf16) {
  if (utf16.size() > static_cast<std::size_t>(INT_MAX / 4)) utf16 = utf16.substr(0, INT_MAX / 4);
  if (utf16.empty()) return {};
  const int in_len = static_cast<int>(utf16.size());
  const int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), in_len, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), in_len, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring_view CutToChars(std::wstring_view text, std::size_t max_chars) {
  std::size_t i = 0;
  for (std::size_t chars = 0; i < text.size() && chars < max_chars; ++chars) {
    const bool pair = IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1]);
    i += pair ? 2 : 1;
  }
  return text.substr(0, i);
}

std::u32string CharCombiner::Feed(wchar_t unit) {
  std::u32string out;
  if (pending_high_ != 0) {
    if (IsLow(unit)) {
      out.push_back(0x10000 + ((static_cast<char32_t>(pending_high_) - 0xD800) << 10) +
                    (static_cast<char32_t>(unit) - 0xDC00));
      pending_high_ = 0;
      return out;
    }
    out.push_back(kReplacement);
    pending_high_ = 0;
  }
  if (IsHigh(unit)) {
    pending_high_ = unit;
  } else if (IsLow(unit)) {
    out.push_back(kReplacement);
  } else {
    out.push_back(static_cast<char32_t>(unit));
  }
  return out;
}

}  // namespace platform::win32
