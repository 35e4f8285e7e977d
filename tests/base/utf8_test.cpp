#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using base::utf8::DecodeReplacing;
using base::utf8::DecodeSteppingOver;
using base::utf8::Validate;

constexpr char32_t R = base::utf8::kReplacement;

// The same bytes through the three policies: where they part is what each caller chose.
TEST(Utf8Policies, MalformedInputByPolicy) {
  const struct {
    const char* name;
    std::string bytes;
    bool valid;
    std::u32string replaced;
    std::u32string stepped;
  } cases[] = {
      {.name = "plain and two-byte",
       .bytes = "a\xC3\xA4",
       .valid = true,
       .replaced = U"a\u00E4",
       .stepped = U"a\u00E4"},
      {.name = "four-byte, the last code point",
       .bytes = "\xF4\x8F\xBF\xBF",
       .valid = true,
       .replaced = U"\U0010FFFF",
       .stepped = U"\U0010FFFF"},
      {.name = "truncated three-byte",
       .bytes = "\xE2\x80",
       .valid = false,
       .replaced = {R},
       .stepped = {R, R}},
      {.name = "overlong slash",
       .bytes = "\xC0\xAF",
       .valid = false,
       .replaced = {R},
       .stepped = {R, R}},
      {.name = "surrogate",
       .bytes = "\xED\xA0\x80x",
       .valid = false,
       .replaced = {R, U'x'},
       .stepped = {R, R, R, U'x'}},
      {.name = "past U+10FFFF",
       .bytes = "\xF4\x90\x80\x80",
       .valid = false,
       .replaced = {R},
       .stepped = {R, R, R, R}},
      {.name = "stray continuation, then a good character",
       .bytes = "\x80\xC3\xA4",
       .valid = false,
       .replaced = {R, U'\u00E4'},
       .stepped = {R, U'\u00E4'}},
      {.name = "Latin-1 byte",
       .bytes = "\xE9t\xE9",
       .valid = false,
       .replaced = {R, U't', R},
       .stepped = {R, U't', R}},
      {.name = "empty", .bytes = "", .valid = true, .replaced = U"", .stepped = U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Validate(c.bytes), c.valid);
    EXPECT_EQ(DecodeReplacing(c.bytes), c.replaced);
    EXPECT_EQ(DecodeSteppingOver(c.bytes), c.stepped);
  }
}

// Text cut to a length keeps whole characters as the replacing reader sees them, so what is
// shown of a cut text is the start of what is shown of the whole.
TEST(Utf8Cut, KeepsWholeCharactersAsTheReplacingReaderCountsThem) {
  using base::utf8::CutReplacing;
  using base::utf8::ReplaceMalformed;
  const struct {
    const char* name;
    std::string bytes;
    std::size_t max;
    std::string cut;
    std::string replaced;  // ReplaceMalformed of the whole
  } cases[] = {
      {.name = "each length",
       .bytes = "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80x",
       .max = 3,
       .cut = "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80",
       .replaced = "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80x"},
      {.name = "nothing", .bytes = "abc", .max = 0, .cut = "", .replaced = "abc"},
      {.name = "more than there is", .bytes = "ab", .max = 5, .cut = "ab", .replaced = "ab"},
      {.name = "a truncated sequence is one",
       .bytes = "\xE2\x80x",
       .max = 1,
       .cut = "\xE2\x80",
       .replaced = "\xEF\xBF\xBDx"},
      {.name = "stray continuations after a character are one more",
       .bytes = "\xC3\xA4\x80\x80x",
       .max = 2,
       .cut = "\xC3\xA4\x80\x80",
       .replaced = "\xC3\xA4\xEF\xBF\xBDx"},
      {.name = "a byte no sequence starts with",
       .bytes = "\xFF\xFEx",
       .max = 2,
       .cut = "\xFF\xFE",
       .replaced = "\xEF\xBF\xBD\xEF\xBF\xBDx"},
      {.name = "overlong",
       .bytes = "\xC0\xAFx",
       .max = 1,
       .cut = "\xC0\xAF",
       .replaced = "\xEF\xBF\xBDx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CutReplacing(c.bytes, c.max), c.cut);
    EXPECT_EQ(ReplaceMalformed(c.bytes), c.replaced);
    const std::u32string whole = DecodeReplacing(c.bytes);
    for (std::size_t n = 0; n <= whole.size() + 1; ++n) {
      EXPECT_EQ(DecodeReplacing(CutReplacing(c.bytes, n)), whole.substr(0, n)) << n;
    }
  }
}

TEST(Utf8Append, WritesEachLengthAndReplacesWhatIsNoCharacter) {
  const struct {
    char32_t c;
    std::string bytes;
  } cases[] = {
      {.c = U'A', .bytes = "A"},
      {.c = 0x7FF, .bytes = "\xDF\xBF"},
      {.c = 0x800, .bytes = "\xE0\xA0\x80"},
      {.c = 0x10000, .bytes = "\xF0\x90\x80\x80"},
      {.c = 0xD800, .bytes = "\xEF\xBF\xBD"},
      {.c = 0x110000, .bytes = "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.c));
    std::string out = "x";
    base::utf8::Append(out, c.c);
    EXPECT_EQ(out, "x" + c.bytes);
    if (c.c <= 0x10FFFF && !(c.c >= 0xD800 && c.c <= 0xDFFF)) {
      EXPECT_EQ(DecodeReplacing(c.bytes), std::u32string(1, c.c)) << "round trip";
    }
  }
}

}  // namespace
