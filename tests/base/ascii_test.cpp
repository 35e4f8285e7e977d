#include "base/ascii.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using base::EqualsIgnoringAsciiCase;
using base::StartsWithIgnoringAsciiCase;

// The pairs sit where a fold by bit or by locale goes wrong: bytes 0x20 apart that are no
// letter pair ('@' and '`', '[' and '{'), and the second bytes of UTF-8 'Ä' and 'ä', which a
// Latin-1 fold would take as one letter.
TEST(AsciiCase, FoldsOnlyTheAsciiLetters) {
  const struct {
    const char* name;
    std::string_view a;
    std::string_view b;
    bool same;
  } cases[] = {
      {.name = "either case", .a = "WindowWidth", .b = "wINDOWwIDTH", .same = true},
      {.name = "first and last letters", .a = "AZaz", .b = "azAZ", .same = true},
      {.name = "digits and marks stay", .a = "fs_Bold-2.", .b = "FS_BOLD-2.", .same = true},
      {.name = "empty", .a = "", .b = "", .same = true},
      {.name = "a start is not the whole", .a = "Left", .b = "Lefts", .same = false},
      {.name = "at sign and grave", .a = "@", .b = "`", .same = false},
      {.name = "brackets and braces", .a = "[", .b = "{", .same = false},
      {.name = "caret and tilde", .a = "^", .b = "~", .same = false},
      {.name = "UTF-8 capital and small umlaut", .a = "\xC3\x84", .b = "\xC3\xA4", .same = false},
      {.name = "Latin-1 capital and small umlaut", .a = "\xC4", .b = "\xE4", .same = false},
      {.name = "the same UTF-8",
       .a = "Gr\xC3\xB6\xC3\x9F"
            "e",
       .b = "GR\xC3\xB6\xC3\x9F"
            "E",
       .same = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.same);
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.b, c.a), c.same) << "either way round";
  }
}

TEST(AsciiCase, LowerAndUpperChangeOnlyLetters) {
  const struct {
    char c;
    char lower;
    char upper;
  } cases[] = {
      {.c = 'A', .lower = 'a', .upper = 'A'},
      {.c = 'z', .lower = 'z', .upper = 'Z'},
      {.c = 'M', .lower = 'm', .upper = 'M'},
      {.c = '@', .lower = '@', .upper = '@'},
      {.c = '[', .lower = '[', .upper = '['},
      {.c = '`', .lower = '`', .upper = '`'},
      {.c = '{', .lower = '{', .upper = '{'},
      {.c = '5', .lower = '5', .upper = '5'},
      {.c = '\xC4', .lower = '\xC4', .upper = '\xC4'},
      {.c = '\xE4', .lower = '\xE4', .upper = '\xE4'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.c)));
    EXPECT_EQ(base::AsciiLower(c.c), c.lower);
    EXPECT_EQ(base::AsciiUpper(c.c), c.upper);
  }
}

TEST(AsciiCase, PrefixIgnoringCase) {
  const struct {
    const char* name;
    std::string_view s;
    std::string_view prefix;
    bool starts;
  } cases[] = {
      {.name = "other case", .s = "HTTPS://example.org", .prefix = "https://", .starts = true},
      {.name = "the whole", .s = "mailto:", .prefix = "MAILTO:", .starts = true},
      {.name = "empty prefix", .s = "x", .prefix = "", .starts = true},
      {.name = "longer than the text", .s = "http", .prefix = "http://", .starts = false},
      {.name = "differs inside", .s = "httpx://", .prefix = "https://", .starts = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StartsWithIgnoringAsciiCase(c.s, c.prefix), c.starts);
  }
}

}  // namespace
