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
      {.name = "plain and three-byte",
       .bytes = "a\xE2\x80\x93",
       .valid = true,
       .replaced = U"a\u2013",
       .stepped = U"a\u2013"},
      {.name = "four-byte, outside the BMP",
       .bytes = "\xF0\x9F\x98\x80",
       .valid = true,
       .replaced = U"\U0001F600",
       .stepped = U"\U0001F600"},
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
      {.name = "two-byte cut short at the end",
       .bytes = "a\xC3",
       .valid = false,
       .replaced = {U'a', R},
       .stepped = {U'a', R}},
      {.name = "a byte no sequence starts with",
       .bytes = "\xFE",
       .valid = false,
       .replaced = {R},
       .stepped = {R}},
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

// Captions of other programs' windows are shown made well-formed: good text as it is, one
// U+FFFD for each broken sequence.
TEST(Utf8Replace, ReplacesEachBrokenSequenceOnce) {
  const struct {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {.name = "plain", .in = "plain", .out = "plain"},
      {.name = "two-byte",
       .in = "Gr\xC3\xBC\xC3\x9F"
             "e",
       .out = "Gr\xC3\xBC\xC3\x9F"
              "e"},
      {.name = "outside the BMP", .in = "\xF0\x9F\x98\x80", .out = "\xF0\x9F\x98\x80"},
      {.name = "never a UTF-8 byte",
       .in = "a\xFF"
             "b",
       .out = "a\xEF\xBF\xBD"
              "b"},
      {.name = "cut short at the end", .in = "a\xC3", .out = "a\xEF\xBF\xBD"},
      {.name = "cut short mid-text",
       .in = "\xE2\x82"
             "A",
       .out = "\xEF\xBF\xBD"
              "A"},
      {.name = "overlong slash", .in = "\xC0\xAF", .out = "\xEF\xBF\xBD"},
      {.name = "a surrogate", .in = "\xED\xA0\x80", .out = "\xEF\xBF\xBD"},
      {.name = "above U+10FFFF", .in = "\xF4\x90\x80\x80", .out = "\xEF\xBF\xBD"},
      {.name = "stray continuations",
       .in = "\x80\x80x",
       .out = "\xEF\xBF\xBD"
              "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::utf8::ReplaceMalformed(c.in), c.out);
  }
}

TEST(Utf8Cut, CountsCharactersNotBytes) {
  const std::string text = "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80z";  // ä – 😀 z
  const struct {
    std::size_t max;
    std::string cut;
  } cases[] = {
      {.max = 0, .cut = ""},
      {.max = 1, .cut = "\xC3\xA4"},
      {.max = 2, .cut = "\xC3\xA4\xE2\x80\x93"},
      {.max = 3, .cut = "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80"},
      {.max = 4, .cut = text},
      {.max = 254, .cut = text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    EXPECT_EQ(base::utf8::CutReplacing(text, c.max), c.cut);
  }
  const std::string long_caption(300, 'x');
  EXPECT_EQ(base::utf8::CutReplacing(long_caption, 254).size(), 254u);
}

TEST(Utf8Latin1, EveryByteIsItsCodePoint) {
  EXPECT_EQ(base::utf8::FromLatin1("Gr\xFC\xDF"
                                   "e"),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  EXPECT_EQ(base::utf8::FromLatin1("\xFF"), "\xC3\xBF");
  EXPECT_EQ(base::utf8::FromLatin1("A\x80"), "A\xC2\x80") << "a C1 control, two bytes";
  EXPECT_EQ(base::utf8::FromLatin1(""), "");
}

// A caret steps over whole characters, and over each byte that starts none on its own, so
// malformed text can be walked, edited and cut without ever splitting a valid character.
TEST(Utf8Caret, StepsOverWholeCharactersAndMalformedBytesAlone) {
  using base::utf8::CharacterSteppingOver;
  using base::utf8::FloorBoundary;
  using base::utf8::NextBoundary;
  using base::utf8::PrevBoundary;
  // "aö€😀" then a stray continuation byte and a truncated lead byte.
  const std::string s = "a\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xE2";
  const std::size_t boundaries[] = {0, 1, 3, 6, 10, 11, 12};
  for (std::size_t i = 1; i < std::size(boundaries); ++i) {
    SCOPED_TRACE(boundaries[i]);
    EXPECT_EQ(NextBoundary(s, boundaries[i - 1]), boundaries[i]) << "forward";
    EXPECT_EQ(PrevBoundary(s, boundaries[i]), boundaries[i - 1]) << "backward";
  }
  EXPECT_EQ(NextBoundary(s, s.size()), s.size()) << "clamped at the end";
  EXPECT_EQ(PrevBoundary(s, 0), 0u) << "clamped at the start";
  EXPECT_EQ(PrevBoundary(s, s.size() + 5), 11u) << "from past the end";

  const struct {
    std::size_t pos;
    std::size_t length;
    char32_t value;
  } characters[] = {
      {.pos = 1, .length = 2, .value = U'\u00F6'}, {.pos = 6, .length = 4, .value = U'\U0001F600'},
      {.pos = 10, .length = 1, .value = R},        {.pos = 11, .length = 1, .value = R},
      {.pos = 12, .length = 0, .value = 0},
  };
  for (const auto& c : characters) {
    SCOPED_TRACE(c.pos);
    const base::utf8::Sequence got = CharacterSteppingOver(s, c.pos);
    EXPECT_EQ(got.length, c.length);
    EXPECT_EQ(got.value, c.value);
  }
  EXPECT_EQ(FloorBoundary(s, 2), 1u) << "inside the umlaut";
  EXPECT_EQ(FloorBoundary(s, 8), 6u) << "inside the emoji";
  EXPECT_EQ(FloorBoundary(s, 6), 6u) << "on a boundary";
  EXPECT_EQ(FloorBoundary(s, 99), s.size());
}

TEST(Utf8Caret, OverlongAndSurrogateFormsAreSingleBytes) {
  for (const std::string bytes : {"\xC0\xAF", "\xED\xA0\x80"}) {
    SCOPED_TRACE(bytes);
    EXPECT_EQ(base::utf8::CharacterSteppingOver(bytes, 0).length, 1u);
    EXPECT_EQ(base::utf8::PrevBoundary(bytes, bytes.size()), bytes.size() - 1);
  }
}

TEST(Utf8Append, WritesEachLengthAndReplacesWhatIsNoCharacter) {
  const struct {
    char32_t c;
    std::string bytes;
  } cases[] = {
      {.c = U'A', .bytes = "A"},
      {.c = U'\u00DF', .bytes = "\xC3\x9F"},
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
