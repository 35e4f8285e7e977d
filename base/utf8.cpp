#include "base/utf8.h"

namespace base::utf8 {
namespace {

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

}  // namespace

Sequence SequenceAt(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return {};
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
  if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {len, value};
}

bool Validate(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = SequenceAt(s, i).length;
    if (n == 0) return false;
    i += n;
  }
  return true;
}

namespace {

enum class Malformed { kReplace, kStepOver };

// The character that starts at `pos`: a well-formed sequence, or U+FFFD for the bytes the
// policy takes as one broken character.
Sequence CharacterAt(std::string_view s, std::size_t pos, Malformed policy) {
  const Sequence seq = SequenceAt(s, pos);
  if (seq.length != 0) return seq;
  std::size_t end = pos + 1;
  if (policy == Malformed::kReplace) {
    while (end < s.size() && IsContinuation(static_cast<unsigned char>(s[end]))) ++end;
  }
  return {end - pos, kReplacement};
}

std::u32string Decode(std::string_view s, Malformed policy) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const Sequence c = CharacterAt(s, i, policy);
    out.push_back(c.value);
    i += c.length;
  }
  return out;
}

}  // namespace

std::u32string DecodeReplacing(std::string_view s) {
  return Decode(s, Malformed::kReplace);
}

std::u32string DecodeSteppingOver(std::string_view s) {
  return Decode(s, Malformed::kStepOver);
}

Sequence CharacterSteppingOver(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return {};
  return CharacterAt(s, pos, Malformed::kStepOver);
}

std::size_t NextBoundary(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  return pos + CharacterAt(s, pos, Malformed::kStepOver).length;
}

std::size_t PrevBoundary(std::string_view s, std::size_t pos) {
  if (pos > s.size()) pos = s.size();
  if (pos == 0) return 0;
  // The well-formed sequence (at most four bytes) that ends at `pos`, else the byte before it.
  const std::size_t longest = pos < 4 ? pos : 4;
  for (std::size_t back = longest; back >= 2; --back) {
    if (SequenceAt(s, pos - back).length == back) return pos - back;
  }
  return pos - 1;
}

std::size_t FloorBoundary(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return s.size();
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t next = NextBoundary(s, at);
    if (next > pos) return at;
    at = next;
  }
  return at;
}

std::string ReplaceMalformed(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char32_t c : DecodeReplacing(s)) Append(out, c);
  return out;
}

std::string_view CutReplacing(std::string_view s, std::size_t max_chars) {
  std::size_t end = 0;
  for (std::size_t chars = 0; end < s.size() && chars < max_chars; ++chars) {
    end += CharacterAt(s, end, Malformed::kReplace).length;
  }
  return s.substr(0, end);
}

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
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

std::string FromLatin1(std::string_view latin1) {
  std::string out;
  out.reserve(latin1.size() * 2);
  for (unsigned char c : latin1) Append(out, c);
  return out;
}

}  // namespace base::utf8
