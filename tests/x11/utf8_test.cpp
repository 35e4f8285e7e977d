#include <gtest/gtest.h>

#include "platform/x11/x11_utf8.h"

namespace platform::x11 {
namespace {

struct Case {
  const char* in;
  const char* out;
};

TEST(SanitizeUtf8, ReplacesEachBrokenCharacterOnce) {
  const Case cases[] = {
      {"plain", "plain"},
      {"Gr\xC3\xBC\xC3\x9F"
       "e",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // outside the BMP
      {"a\xFF"
       "b",
       "a\xEF\xBF\xBD"
       "b"},                       // never a UTF-8 byte
      {"a\xC3", "a\xEF\xBF\xBD"},  // cut short at the end
      {"\xE2\x82"
       "A",
       "\xEF\xBF\xBD"
       "A"},                                 // cut short mid-text
      {"\xC0\xAF", "\xEF\xBF\xBD"},          // overlong slash
      {"\xED\xA0\x80", "\xEF\xBF\xBD"},      // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD"},  // above U+10FFFF
      {"\x80\x80x",
       "\xEF\xBF\xBD"
       "x"},  // stray continuations
  };
  for (const Case& c : cases) EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
}

TEST(Latin1ToUtf8, EveryByteIsItsCodePoint) {
  EXPECT_EQ(Latin1ToUtf8("Gr\xFC\xDF"
                         "e"),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  EXPECT_EQ(Latin1ToUtf8("\xFF"), "\xC3\xBF");
  EXPECT_EQ(Latin1ToUtf8(""), "");
}

TEST(CutToChars, CountsCharactersNotBytes) {
  std::string text = "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80z";  // ä – 😀 z
  EXPECT_EQ(CutToChars(text, 0), "");
  EXPECT_EQ(CutToChars(text, 1), "\xC3\xA4");
  EXPECT_EQ(CutToChars(text, 2), "\xC3\xA4\xE2\x80\x93");
  EXPECT_EQ(CutToChars(text, 3), "\xC3\xA4\xE2\x80\x93\xF0\x9F\x98\x80");
  EXPECT_EQ(CutToChars(text, 4), text);
  EXPECT_EQ(CutToChars(text, 254), text);
  std::string long_caption(300, 'x');
  EXPECT_EQ(CutToChars(long_caption, 254).size(), 254u);
}

TEST(DecodeUtf8, GivesCodePoints) {
  EXPECT_EQ(DecodeUtf8("a\xE2\x80\x93"), (std::u32string{U'a', 0x2013}));
  EXPECT_EQ(DecodeUtf8("\xFE"), std::u32string(1, 0xFFFD));
}

TEST(AppendUtf8, RefusesWhatIsNoCharacter) {
  std::string s;
  AppendUtf8(s, 0xD800);
  AppendUtf8(s, 0x110000);
  EXPECT_EQ(s, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace platform::x11
