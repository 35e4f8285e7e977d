#include "toolkit/controls/utf8.h"

namespace tk::utf8 {

namespace {

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Length and value of a well-formed sequence at `pos`, or length 0.
struct Sequence {
  std::size_t length = 0;
  char32_t value = 0;
};

Sequence DecodeSequence(std::string_view s, std::size_t pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) return {1, b0};
  std::size_t len = 0;
  char32_t value = 0;
  char32_t min = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2, value = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, value = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, value = b0 & 0x07, min = 0x10000;
  } else {
    return {};
  }
  if (pos + len > s.size()) return {};
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if (!IsContinuation(b)) return {};
    value = (value << 6) | (b & 0x3F);
  }
  // Overlong forms and surrogates are not characters; treating them byte by byte keeps
  // every boundary unambiguous.
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {len, value};
}

}  // namespace

std::size_t CharLength(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  const Sequence seq = DecodeSequence(s, pos);
  return seq.length == 0 ? 1 : seq.length;
}

char32_t Decode(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  const Sequence seq = DecodeSequence(s, pos);
  return seq.length == 0 ? U'\uFFFD' : seq.value;
}

std::size_t Next(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  return pos + CharLength(s, pos);
}

std::size_t Prev(std::string_view s, std::size_t pos) {
  if (pos > s.size()) pos = s.size();
  if (pos == 0) return 0;
  // A character is at most four bytes. Longest first: a well-formed sequence ending at `pos`
  // wins over reading its last continuation byte as a malformed character of its own.
  const std::size_t longest = pos < 4 ? pos : 4;
  for (std::size_t back = longest; back >= 2; --back) {
    const std::size_t start = pos - back;
    if (!IsContinuation(static_cast<unsigned char>(s[start])) && CharLength(s, start) == back) {
      return start;
    }
  }
  return pos - 1;
}

std::size_t FloorBoundary(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t next = Next(s, at);
    if (next > pos) return at;
    at = next;
  }
  return at;
}

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Encode(char32_t c) {
  std::string s;
  Append(s, c);
  return s;
}

}  // namespace tk::utf8
