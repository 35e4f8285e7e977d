#include <algorithm>
#include <string>

#include "base/utf8.h"
#include "toolkit/stored/form_stream.h"
#include "toolkit/stored/layout_lexer.h"
#include "toolkit/stored/layout_source.h"

namespace tk::layout {
namespace {

// Sources are small and written by hand; nesting deeper than a stream allows is refused here
// already, with a line number.
constexpr int kMaxDepth = form::kMaxDepth;

class Parser {
 public:
  Parser(std::string_view text, const std::string& file) : lex_(text, file) { Shift(); }

  SourceObject File() {
    SourceObject root = Object(0);
    if (tok_.kind != Tok::kEnd) lex_.Fail(tok_.pos, "text after the root object's end");
    return root;
  }

 private:
  void Shift() { tok_ = lex_.Next(); }
  bool IsPunct(const char* p) const { return tok_.kind == Tok::kPunct && tok_.text == p; }
  bool IsWord(const char* w) const { return tok_.kind == Tok::kIdent && tok_.text == w; }
  void ExpectPunct(const char* p) {
    if (!IsPunct(p)) lex_.Fail(tok_.pos, std::string("'") + p + "' expected" + Found());
    Shift();
  }
  std::string Found() const {
    switch (tok_.kind) {
      case Tok::kEnd:
        return ", found the end of the file";
      case Tok::kIdent:
        return ", found '" + tok_.text + "'";
      case Tok::kNumber:
        return ", found a number";
      case Tok::kString:
        return ", found a string";
      case Tok::kPunct:
        return ", found '" + tok_.text + "'";
    }
    return "";
  }
  std::string PlainName(const char* what) {
    if (tok_.kind != Tok::kIdent || !IsIdentifier(tok_.text)) {
      lex_.Fail(tok_.pos, std::string(what) + " expected" + Found());
    }
    std::string s = tok_.text;
    Shift();
    return s;
  }

  SourceObject Object(int depth) {
    if (!IsWord("object")) lex_.Fail(tok_.pos, "'object' expected" + Found());
    if (depth > kMaxDepth) lex_.Fail(tok_.pos, "objects nested too deeply");
    SourceObject o;
    o.pos = tok_.pos;
    Shift();
    o.name = PlainName("a component name");
    ExpectPunct(":");
    o.class_name = PlainName("a class name");
    if (IsPunct("(")) {
      Shift();
      o.stand_in = PlainName("a class name");
      ExpectPunct(")");
    }
    while (!IsWord("end")) {
      if (IsWord("object")) {
        o.children.push_back(Object(depth + 1));
        continue;
      }
      if (tok_.kind != Tok::kIdent)
        lex_.Fail(tok_.pos, "a property, 'object' or 'end' expected" + Found());
      Assignment a;
      a.pos = tok_.pos;
      a.name = tok_.text;
      Shift();
      ExpectPunct("=");
      a.value = ParseValue(true);
      o.assignments.push_back(std::move(a));
    }
    Shift();  // end
    return o;
  }

  SourceValue ParseValue(bool allow_list) {
    SourceValue v;
    v.pos = tok_.pos;
    if (IsPunct("-")) {
      Shift();
      if (tok_.kind != Tok::kNumber) lex_.Fail(tok_.pos, "a number expected after '-'" + Found());
      v = Number();
      v.pos = tok_.pos;
      if (v.kind == SourceValue::Kind::kReal) {
        v.real = -v.real;
      } else {
        v.integer = -v.integer;
      }
      Shift();
      return v;
    }
    if (tok_.kind == Tok::kNumber) {
      const Pos p = tok_.pos;
      v = Number();
      v.pos = p;
      Shift();
      return v;
    }
    if (tok_.kind == Tok::kString) {
      v.kind = SourceValue::Kind::kString;
      v.text = tok_.text;
      Shift();
      // Long texts (hints) may be split over lines: "part one " + "part two".
      while (IsPunct("+")) {
        Shift();
        if (tok_.kind != Tok::kString) lex_.Fail(tok_.pos, "a string expected after '+'" + Found());
        v.text += tok_.text;
        Shift();
      }
      return v;
    }
    if (IsPunct("[")) {
      if (!allow_list) lex_.Fail(tok_.pos, "lists do not nest");
      v.kind = SourceValue::Kind::kList;
      Shift();
      if (!IsPunct("]")) {
        while (true) {
          v.items.push_back(ParseValue(false));
          if (IsPunct("]")) break;
          ExpectPunct(",");
        }
      }
      Shift();
      return v;
    }
    if (tok_.kind == Tok::kIdent) {
      v.kind = SourceValue::Kind::kIdent;
      v.text = tok_.text;
      Shift();
      if (v.text == "picture" && IsPunct("(")) {
        Shift();
        if (tok_.kind != Tok::kString) lex_.Fail(tok_.pos, "a file name expected" + Found());
        v.kind = SourceValue::Kind::kPicture;
        v.text = tok_.text;
        Shift();
        ExpectPunct(")");
      }
      return v;
    }
    lex_.Fail(tok_.pos, "a value expected" + Found());
  }

  SourceValue Number() const {
    SourceValue v;
    if (tok_.is_real) {
      v.kind = SourceValue::Kind::kReal;
      v.real = tok_.real;
    } else {
      v.kind = SourceValue::Kind::kInteger;
      v.integer = tok_.integer;
      v.hex = tok_.hex;
    }
    return v;
  }

  Lexer lex_;
  Token tok_;
};

}  // namespace

SourceObject Parse(std::string_view text, const std::string& file_name) {
  // No byte of a multi-byte character is a line feed, so checking line by line is exact.
  int line = 1;
  for (std::size_t start = 0; start <= text.size(); ++line) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    if (!base::utf8::Validate(text.substr(start, end - start))) {
      throw LayoutSourceError(file_name, line, 1, "the line is not valid UTF-8");
    }
    start = end + 1;
  }
  return Parser(text, file_name).File();
}

}  // namespace tk::layout
