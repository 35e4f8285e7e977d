// The UTF-8/UTF-16 edge of the Win32 backend, run under Wine with the system's converters.
#include "platform/win32/utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::win32 {
namespace {

struct RoundTrip {
  const char* name;
  std::string utf8;
  std::wstring utf16;
};

TEST(Utf16Test, ConvertsBothWays) {
  const RoundTrip cases[] = {
      {"empty", "", L""},
      {"ascii", "Kalvoro", L"Kalvoro"},
      {"umlaut", "H\xC3\xB6he", L"H\u00F6he"},
      {"en dash",
       "a\xE2\x80\x93"
       "b",
       L"a\u2013b"},
      {"astral pair", "\xF0\x9F\x98\x80", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
      {"embedded zero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
    EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.name;
  }
}

TEST(Utf16Test, MalformedInputBecomesReplacementCharacters) {
  // A lone continuation byte, a truncated sequence and an overlong encoding of '/': each
  // bad stretch becomes replacement characters (how many is the converter's affair) and
  // the good characters around it survive.
  const std::wstring wide = Utf8ToUtf16(
      "a\x80"
      "b\xE2\x80"
      "c\xC0\xAF");
  std::wstring collapsed;
  for (wchar_t u : wide) {
    if (u == wchar_t(0xFFFD) && !collapsed.empty() && collapsed.back() == u) continue;
    collapsed += u;
  }
  EXPECT_EQ(collapsed,
            (std::wstring{L'a', wchar_t(0xFFFD), L'b', wchar_t(0xFFFD), L'c', wchar_t(0xFFFD)}));

  // A lone surrogate has no UTF-8 form of its own.
  const std::string narrow = Utf16ToUtf8(std::wstring{L'x', wchar_t(0xD800), L'y'});
  EXPECT_EQ(narrow.front(), 'x');
  EXPECT_EQ(narrow.back(), 'y');
  EXPECT_EQ(narrow.find("\xED\xA0\x80"), std::string::npos);
}

TEST(Utf16Test, CutCountsCharactersAndKeepsPairsWhole) {
  const wchar_t hi = 0xD83D, lo = 0xDE00;
  struct Case {
    const char* name;
    std::wstring text;
    std::size_t max;
    std::wstring expected;
  };
  const Case cases[] = {
      {"shorter than limit", L"abc", 5, L"abc"},
      {"exact", L"abc", 3, L"abc"},
      {"cut", L"abcdef", 4, L"abcd"},
      {"zero", L"abc", 0, L""},
      {"pair counts once", {L'a', hi, lo, L'b'}, 2, {L'a', hi, lo}},
      {"pair at the limit is kept whole", {L'a', hi, lo}, 2, {L'a', hi, lo}},
      {"pair beyond the limit is left out whole", {L'a', L'b', hi, lo}, 2, L"ab"},
      {"lone high at the end", {L'a', hi}, 5, {L'a', hi}},
      {"lone low counts one", {lo, L'a', L'b'}, 2, {lo, L'a'}},
      {"high before a non-low", {hi, L'a', L'b'}, 2, {hi, L'a'}},
  };
  for (const auto& c : cases) EXPECT_EQ(CutToChars(c.text, c.max), c.expected) << c.name;
}

TEST(Utf16Test, CaptionOfTwoHundredFiftyFourCharactersFromLongerText) {
  std::wstring text;
  for (int i = 0; i < 300; ++i) text += std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)};
  const std::wstring_view cut = CutToChars(text, 254);
  EXPECT_EQ(cut.size(), 508u);
  EXPECT_EQ(Utf16ToUtf8(cut).size(), 254u * 4);
}

TEST(Utf16Test, CharCombinerJoinsSurrogatesOfTypedCharacters) {
  struct Case {
    const char* name;
    std::wstring units;
    std::u32string expected;
  };
  const Case cases[] = {
      {"plain", L"a\r\n", U"a\r\n"},
      {"pair", {wchar_t(0xD83D), wchar_t(0xDE00)}, U"\U0001F600"},
      {"high then plain", {wchar_t(0xD83D), L'a'}, {char32_t(0xFFFD), U'a'}},
      {"high then high then low",
       {wchar_t(0xD83D), wchar_t(0xD83D), wchar_t(0xDE00)},
       {char32_t(0xFFFD), char32_t(0x1F600)}},
      {"lone low", {wchar_t(0xDE00), L'b'}, {char32_t(0xFFFD), U'b'}},
  };
  for (const auto& c : cases) {
    CharCombiner combiner;
    std::u32string got;
    for (wchar_t u : c.units) got += combiner.Feed(u);
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST(Utf16Test, HugeInputIsConvertedWithoutLoss) {
  const std::string big(1 << 20, 'x');
  EXPECT_EQ(Utf8ToUtf16(big).size(), big.size());
}

}  // namespace
}  // namespace platform::win32
