#include "toolkit/stored/layout_lexer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/ascii.h"
#include "base/utf8.h"

namespace tk {

LayoutSourceError::LayoutSourceError(const std::string& file, int line, int column,
                                     const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         message),
      line_(line),
      column_(column) {}

namespace layout {
using base::IsIdentChar;
using base::IsIdentStart;

Lexer::Lexer(std::string_view text, const std::string& file) : s_(text), file_(file) {
  if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
}

Token Lexer::Next() {
  SkipSpace();
  Token t;
  t.pos = Here();
  if (i_ >= s_.size()) return t;
  const char c = s_[i_];
  if (IsIdentStart(c)) {
    t.kind = Tok::kIdent;
    while (i_ < s_.size() && (IsIdentChar(s_[i_]) ||
                              (s_[i_] == '.' && i_ + 1 < s_.size() && IsIdentStart(s_[i_ + 1])))) {
      t.text += s_[i_];
      Advance();
    }
    return t;
  }
  if ((c >= '0' && c <= '9') || c == '$') return Number(t);
  if (c == '"') return String(t);
  if (std::string_view(":()=[],+-").find(c) != std::string_view::npos) {
    t.kind = Tok::kPunct;
    t.text = std::string(1, c);
    Advance();
    return t;
  }
  Fail(t.pos, "unexpected character '" + Printable(c) + "'");
}

void Lexer::Fail(Pos p, const std::string& msg) const {
  throw LayoutSourceError(file_, p.line, p.column, msg);
}

std::string Lexer::Printable(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) return std::string(1, c);
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", u);
  return buf;
}

void Lexer::Advance() {
  const auto c = static_cast<unsigned char>(s_[i_++]);
  if (c == '\n') {
    ++line_;
    column_ = 1;
  } else if ((c & 0xC0) != 0x80) {
    ++column_;  // columns count characters, not the continuation bytes of one
  }
}

void Lexer::SkipSpace() {
  while (i_ < s_.size()) {
    const char c = s_[i_];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      Advance();
    } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
      while (i_ < s_.size() && s_[i_] != '\n') Advance();
    } else {
      break;
    }
  }
}

Token Lexer::Number(Token& t) {
  t.kind = Tok::kNumber;
  const bool dollar = s_[i_] == '$';
  const bool zero_x =
      !dollar && s_[i_] == '0' && i_ + 1 < s_.size() && (s_[i_ + 1] == 'x' || s_[i_ + 1] == 'X');
  if (dollar || zero_x) {
    t.hex = true;
    Advance();
    if (zero_x) Advance();
    std::uint64_t v = 0;
    int digits = 0;
    while (i_ < s_.size() && base::HexDigitValue(s_[i_]) >= 0) {
      if (v > (std::numeric_limits<std::uint64_t>::max() >> 4)) Fail(t.pos, "number too large");
      v = (v << 4) | static_cast<std::uint64_t>(base::HexDigitValue(s_[i_]));
      ++digits;
      Advance();
    }
    if (digits == 0) Fail(t.pos, "hexadecimal digits expected");
    if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      Fail(t.pos, "number too large");
    }
    t.integer = static_cast<std::int64_t>(v);
  } else {
    std::string digits;
    auto take_digits = [&] {
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
        digits += s_[i_];
        Advance();
      }
    };
    take_digits();
    if (i_ + 1 < s_.size() && s_[i_] == '.' && s_[i_ + 1] >= '0' && s_[i_ + 1] <= '9') {
      t.is_real = true;
      digits += '.';
      Advance();
      take_digits();
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      t.is_real = true;
      digits += 'e';
      Advance();
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) {
        digits += s_[i_];
        Advance();
      }
      const std::size_t before = digits.size();
      take_digits();
      if (digits.size() == before) Fail(t.pos, "exponent digits expected");
    }
    if (t.is_real) {
      // strtod with the "C" locale's '.'; the text holds nothing but digits, '.', 'e', sign.
      t.real = std::strtod(digits.c_str(), nullptr);
      if (!std::isfinite(t.real)) Fail(t.pos, "number too large");
    } else {
      std::uint64_t v = 0;
      for (char d : digits) {
        const auto digit = static_cast<std::uint64_t>(d - '0');
        if (v >
            (static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) - digit) / 10) {
          Fail(t.pos, "number too large");
        }
        v = v * 10 + digit;
      }
      t.integer = static_cast<std::int64_t>(v);
    }
  }
  if (i_ < s_.size() && IsIdentChar(s_[i_])) Fail(Here(), "malformed number");
  return t;
}

Token Lexer::String(Token& t) {
  t.kind = Tok::kString;
  Advance();  // opening quote
  while (true) {
    if (i_ >= s_.size() || s_[i_] == '\n') Fail(t.pos, "unterminated string");
    const char c = s_[i_];
    if (c == '"') {
      Advance();
      break;
    }
    if (static_cast<unsigned char>(c) < 0x20) Fail(Here(), "control character in a string");
    if (c != '\\') {
      t.text += c;
      Advance();
      continue;
    }
    const Pos esc = Here();
    Advance();
    if (i_ >= s_.size()) Fail(esc, "unterminated string");
    const char e = s_[i_];
    Advance();
    switch (e) {
      case '"':
        t.text += '"';
        break;
      case '\\':
        t.text += '\\';
        break;
      case 'n':
        t.text += '\n';
        break;
      case 't':
        t.text += '\t';
        break;
      case 'r':
        t.text += '\r';
        break;
      case 'u': {
        if (i_ >= s_.size() || s_[i_] != '{') Fail(esc, "\\u{...} expected");
        Advance();
        std::uint32_t cp = 0;
        int n = 0;
        while (i_ < s_.size() && base::HexDigitValue(s_[i_]) >= 0 && n < 6) {
          cp = (cp << 4) | static_cast<std::uint32_t>(base::HexDigitValue(s_[i_]));
          ++n;
          Advance();
        }
        if (n == 0 || i_ >= s_.size() || s_[i_] != '}') Fail(esc, "\\u{...} expected");
        Advance();
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0) {
          Fail(esc, "not a character");
        }
        base::utf8::Append(t.text, cp);
        break;
      }
      default:
        Fail(esc, std::string("unknown escape \\") + Printable(e));
    }
  }
  return t;
}

}  // namespace layout
}  // namespace tk
