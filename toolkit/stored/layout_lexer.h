#pragma once
// The tokens of a layout source: identifiers (dotted names included), numbers, strings and
// punctuation, each with the line and column it starts at.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/stored/layout_source.h"

namespace tk::layout {

enum class Tok { kEnd, kIdent, kNumber, kString, kPunct };

struct Token {
  Tok kind = Tok::kEnd;
  Pos pos;
  std::string text;  // identifier, string contents, punctuation
  std::int64_t integer = 0;
  double real = 0;
  bool is_real = false;
  bool hex = false;
};

class Lexer {
 public:
  // Skips a leading byte-order mark.
  Lexer(std::string_view text, const std::string& file);

  Token Next();
  [[noreturn]] void Fail(Pos p, const std::string& msg) const;

 private:
  static std::string Printable(char c);
  Pos Here() const { return {line_, column_}; }
  void Advance();
  void SkipSpace();
  Token Number(Token& t);
  Token String(Token& t);

  std::string_view s_;
  const std::string& file_;
  std::size_t i_ = 0;
  int line_ = 1;
  int column_ = 1;
};

}  // namespace tk::layout
