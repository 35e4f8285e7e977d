#include "toolkit/controls/utf8.h"

#include "base/utf8.h"

namespace tk::utf8 {

namespace {

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

}  // namespace

std::size_t CharLength(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  const std::size_t n = base::utf8::SequenceAt(s, pos).length;
  return n == 0 ? 1 : n;
}

char32_t Decode(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  const base::utf8::Sequence seq = base::utf8::SequenceAt(s, pos);
  return seq.length == 0 ? base::utf8::kReplacement : seq.value;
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
  base::utf8::Append(out, c);
}

std::string Encode(char32_t c) {
  std::string s;
  Append(s, c);
  return s;
}

}  // namespace tk::utf8
