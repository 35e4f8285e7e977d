// The text rules under the controls: accelerator marks, the classic integer conversion and
// line breaking. No window system needed.
#include <gtest/gtest.h>

#include <string>

#include "toolkit/controls/accel_text.h"
#include "toolkit/controls/classic_int.h"
#include "toolkit/controls/text_layout.h"

namespace tk {
namespace {

struct AccelCase {
  const char* caption;
  AccelMarks marks;
  const char* display;
  const char* underlined;  // the bytes under the line, "" for none
  char32_t accel;
};

class AccelTextTest : public testing::TestWithParam<AccelCase> {};

TEST_P(AccelTextTest, ResolvesMarks) {
  const AccelCase& c = GetParam();
  const AccelText t = ParseAccelText(c.caption, c.marks);
  EXPECT_EQ(t.display, c.display);
  EXPECT_EQ(t.display.substr(t.underline_begin, t.underline_end - t.underline_begin), c.underlined);
  EXPECT_EQ(t.accel, c.accel);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, AccelTextTest,
    testing::Values(AccelCase{"&Breite:", AccelMarks::kShown, "Breite:", "B", U'B'},
                    AccelCase{"&Höhe:", AccelMarks::kShown, "Höhe:", "H", U'H'},
                    // An umlaut as the accelerator is underlined whole, both bytes.
                    AccelCase{"Gr&öße", AccelMarks::kShown, "Größe", "ö", U'ö'},
                    AccelCase{"Rock && Roll", AccelMarks::kShown, "Rock & Roll", "", 0},
                    AccelCase{"&&&Info", AccelMarks::kShown, "&Info", "I", U'I'},
                    AccelCase{"A&b&c", AccelMarks::kShown, "Abc", "b", U'b'},
                    AccelCase{"Ende&", AccelMarks::kShown, "Ende", "", 0},
                    AccelCase{"&", AccelMarks::kShown, "", "", 0},
                    AccelCase{"Q&A", AccelMarks::kIgnored, "Q&A", "", 0},
                    AccelCase{"&&", AccelMarks::kIgnored, "&&", "", 0}));

TEST(AccelChar, MatchesEitherCaseIncludingUmlauts) {
  EXPECT_TRUE(SameAccelChar(U'H', U'h'));
  EXPECT_TRUE(SameAccelChar(U'ö', U'Ö'));
  EXPECT_FALSE(SameAccelChar(U'×', U'÷'));  // not a letter pair
  EXPECT_FALSE(SameAccelChar(0, 0));        // no accelerator matches nothing
  EXPECT_FALSE(SameAccelChar(U'B', U'H'));
}

struct IntCase {
  const char* text;
  std::optional<std::int32_t> value;
};

class ClassicIntTest : public testing::TestWithParam<IntCase> {};

TEST_P(ClassicIntTest, ReadsLikeTheClassicConversion) {
  const IntCase& c = GetParam();
  EXPECT_EQ(ParseClassicInt(c.text), c.value) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ClassicIntTest,
    testing::Values(IntCase{"", std::nullopt}, IntCase{"-", std::nullopt},
                    IntCase{"+", std::nullopt}, IntCase{"12", 12}, IntCase{"1,5", std::nullopt},
                    IntCase{"1.5", std::nullopt},
                    // Leading spaces are skipped, trailing ones are not a number.
                    IntCase{" 7", 7}, IntCase{"   -7", -7}, IntCase{"7 ", std::nullopt},
                    IntCase{"\t7", std::nullopt}, IntCase{"- 7", std::nullopt}, IntCase{"-0", 0},
                    IntCase{"+42", 42}, IntCase{"007", 7}, IntCase{"2147483647", 2147483647},
                    IntCase{"2147483648", std::nullopt}, IntCase{"-2147483648", INT32_MIN},
                    IntCase{"-2147483649", std::nullopt},
                    IntCase{"99999999999999999999", std::nullopt}, IntCase{"$1F", 31},
                    IntCase{"$FFFFFFFF", -1}, IntCase{"-$10", -16},
                    IntCase{"$100000000", std::nullopt}, IntCase{"$", std::nullopt},
                    IntCase{"0x10", std::nullopt}, IntCase{"１２", std::nullopt}));

int Monospace(std::string_view s) {
  return static_cast<int>(s.size()) * 5;
}

std::vector<std::string> Lines(std::string_view text, WordWrap wrap, int width) {
  std::vector<std::string> out;
  for (const TextLine& l : BreakLines(text, wrap, width, Monospace)) {
    out.emplace_back(text.substr(l.begin, l.end - l.begin));
  }
  return out;
}

TEST(BreakLines, WrapsAtSpacesAndKeepsLongWordsWhole) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Lines("", WordWrap::kOn, 50), V{""});
  EXPECT_EQ(Lines("eins zwei drei", WordWrap::kOff, 10), V{"eins zwei drei"});
  EXPECT_EQ(Lines("eins zwei drei", WordWrap::kOn, 50), V({"eins zwei", "drei"}));
  EXPECT_EQ(Lines("eins  zwei", WordWrap::kOn, 25), V({"eins", "zwei"}));
  EXPECT_EQ(Lines("Donaudampfschiff ab", WordWrap::kOn, 30), V({"Donaudampfschiff", "ab"}));
  EXPECT_EQ(Lines("a\r\nb\nc", WordWrap::kOff, 0), V({"a", "b", "c"}));
  EXPECT_EQ(Lines("a\n\nb", WordWrap::kOn, 100), V({"a", "", "b"}));
}

}  // namespace
}  // namespace tk
