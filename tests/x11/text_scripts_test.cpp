// Captions in any script, drawn with the system's faces (those scripts/install-deps installs
// for the tests: DejaVu, Liberation, Noto, WenQuanYi): every character from a face that has
// it, joined and ordered as its script reads, measured as drawn.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "gfx/image.h"
#include "platform/x11/x11_font_cover.h"
#include "platform/x11/x11_font_match.h"
#include "platform/x11/x11_text.h"
#include "platform/x11/x11_text_scripts.h"
#include "tests/x11/text_ink.h"

namespace platform::x11 {
namespace {

using Places = std::vector<FreeTypeTextEngine::GlyphPlace>;

FontSpec Font(const char* name, int height) {
  FontSpec f;
  f.name = name;
  f.height = height;
  return f;
}

// The faces the places name, opened once each, to look characters up in their own tables.
class Faces {
 public:
  Faces() { FT_Init_FreeType(&library_); }
  ~Faces() {
    for (auto& [key, face] : faces_) FT_Done_Face(face);
    FT_Done_FreeType(library_);
  }
  FT_Face Of(const FreeTypeTextEngine::GlyphPlace& p) {
    auto [at, added] = faces_.try_emplace({p.file, p.index}, nullptr);
    if (added) FT_New_Face(library_, p.file.c_str(), p.index, &at->second);
    return at->second;
  }
  FT_UInt Cmap(const FreeTypeTextEngine::GlyphPlace& p, char32_t c) {
    FT_Face face = Of(p);
    return face ? FT_Get_Char_Index(face, c) : 0;
  }

 private:
  FT_Library library_ = nullptr;
  std::map<std::pair<std::string, long>, FT_Face> faces_;
};

// The place of the glyph that draws character `at`, null when none starts there.
const FreeTypeTextEngine::GlyphPlace* PlaceOf(const Places& places, std::size_t at) {
  for (const auto& p : places) {
    if (p.at == at) return &p;
  }
  return nullptr;
}

class TextScriptsTest : public ::testing::Test {
 protected:
  FreeTypeTextEngine engine_;
  Faces faces_;
};

struct Caption {
  const char* script;
  const char* text;
};

constexpr Caption kCaptions[] = {
    {.script = "Latin", .text = "Fenstergröße ändern"},
    {.script = "Greek", .text = "Ελληνικό παράθυρο"},
    {.script = "Cyrillic", .text = "Окно редактора"},
    {.script = "Hebrew", .text = "חלון עברית"},
    {.script = "Arabic", .text = "نافذة عربية"},
    {.script = "Devanagari", .text = "हिन्दी खिड़की"},
    {.script = "Chinese", .text = "中文窗口标题"},
    {.script = "Japanese", .text = "日本語のウィンドウ"},
    {.script = "combining marks", .text = "Cafe\xCC\x81 n\xCC\x83o a\xCC\x88\xCC\x81"},
    {.script = "Arabic decimal separator",
     .text = "3\xD9\xAB"
             "14 MB"},
    {.script = "mixed", .text = "Notes – שלום – سلام – 你好"},
};

// No box anywhere: each glyph is a real one, from a face whose own table maps the character
// it starts at, and every character that draws something has a glyph from such a face.
TEST_F(TextScriptsTest, EveryCaptionDrawsFromFacesThatHaveItsCharacters) {
  for (const FontSpec& font : {Font("MS Sans Serif", -11), Font("Arial", -16)}) {
    for (const Caption& c : kCaptions) {
      SCOPED_TRACE(std::string(c.script) + " in " + font.name);
      const std::u32string text = base::utf8::DecodeReplacing(c.text);
      const Places places = engine_.Places(font, c.text);
      ASSERT_FALSE(places.empty());
      for (const auto& p : places) {
        SCOPED_TRACE("glyph of character " + std::to_string(p.at) + " from " + p.family);
        EXPECT_NE(p.glyph, 0u);
        ASSERT_LT(p.at, text.size());
        EXPECT_NE(faces_.Cmap(p, text[p.at]), 0u);
      }
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (DrawsNothing(text[i]) || text[i] == U' ') continue;
        // A shaped cluster names its first character only; its others are drawn with it.
        const bool drawn = std::any_of(places.begin(), places.end(), [&](const auto& p) {
          return p.at <= i && faces_.Cmap(p, text[i]) != 0;
        });
        EXPECT_TRUE(drawn) << "character " << i;
      }
    }
  }
}

// Measured as drawn: the ink lies inside the measured width and reaches near its end, also
// for text drawn right-aligned, as the caption label of measure is.
TEST_F(TextScriptsTest, ExtentsAreWhatIsDrawn) {
  const FontSpec font = Font("MS Sans Serif", -11);
  for (const Caption& c : kCaptions) {
    SCOPED_TRACE(c.script);
    const TextExtent e = engine_.Measure(font, c.text);
    ASSERT_GT(e.width, 0);
    for (int right : {e.width + 8, 300}) {
      gfx::Image img(right + 8, 24);
      img.Fill(gfx::kWhite);
      const int x = right - e.width;
      engine_.Draw(img, img.Bounds(), x, 2, font, c.text, gfx::kBlack, TextRendering::kAliased);
      const gfx::Rect ink = InkBounds(img);
      EXPECT_GE(ink.left, x - 1);
      EXPECT_LE(ink.right, right + 1);
      EXPECT_GE(ink.right, right - 5);
    }
  }
}

TEST_F(TextScriptsTest, ArabicLettersAreJoined) {
  struct Case {
    const char* text;
    std::vector<std::size_t> joined;  // letters that join a neighbour, so not isolated forms
  };
  const Case kCases[] = {
      {.text = "بيت", .joined = {0, 1, 2}},  // beh, yeh, teh: initial, medial, final
      {.text = "سلام", .joined = {0, 1}},    // seen, then lam with alef (one ligature)
      {.text = "عربية", .joined = {0, 3, 4}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    const std::u32string text = base::utf8::DecodeReplacing(c.text);
    const Places places = engine_.Places(Font("MS Sans Serif", -13), c.text);
    for (std::size_t i : c.joined) {
      SCOPED_TRACE(i);
      const auto* p = PlaceOf(places, i);
      ASSERT_NE(p, nullptr);
      EXPECT_NE(p->glyph, faces_.Cmap(*p, text[i]));
    }
  }
}

// The base direction is that of the first strong character; runs of the other direction
// keep their own order inside it.
TEST_F(TextScriptsTest, RightToLeftRunsAreOrderedByTheFirstStrongCharacter) {
  struct Case {
    const char* text;
    std::size_t first, second;  // characters, by their place in the text
    bool first_left;            // whether the first is drawn left of the second
  };
  constexpr Case kCases[] = {
      // Hebrew alone: its first letter at the right.
      {.text = "שלום", .first = 0, .second = 3, .first_left = false},
      // Latin first: the text runs left to right, the Hebrew word after the Latin one...
      {.text = "abc שלום", .first = 0, .second = 4, .first_left = true},
      // ...and inside itself right to left.
      {.text = "abc שלום", .first = 4, .second = 7, .first_left = false},
      // Hebrew first: the Latin word that follows it stands to its left.
      {.text = "שלום abc", .first = 0, .second = 5, .first_left = false},
      {.text = "שלום abc", .first = 5, .second = 7, .first_left = true},
      // Neutral start: the first strong letter (Arabic) decides.
      {.text = "12 سلام abc", .first = 0, .second = 8, .first_left = false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.first) + "/" +
                 std::to_string(c.second));
    const Places places = engine_.Places(Font("MS Sans Serif", -11), c.text);
    const auto* a = PlaceOf(places, c.first);
    const auto* b = PlaceOf(places, c.second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->x < b->x, c.first_left);
  }
}

// A combining mark sits on its base: drawn above the base letter's ink, across it (letters
// with no precomposed form, so the mark is a glyph of its own).
TEST_F(TextScriptsTest, CombiningMarksArePlacedOnTheirBase) {
  const FontSpec font = Font("Arial", -24);
  auto draw = [&](const char* text) {
    gfx::Image img(60, 40);
    img.Fill(gfx::kWhite);
    engine_.Draw(img, img.Bounds(), 10, 4, font, text, gfx::kBlack, TextRendering::kAliased);
    return img;
  };
  for (const char* base : {"q", "x", "m"}) {
    SCOPED_TRACE(base);
    const gfx::Image plain = draw(base);
    const gfx::Image marked = draw((std::string(base) + "\xCC\x81").c_str());  // acute
    const gfx::Rect letter = InkBounds(plain);
    gfx::Rect mark;
    for (int y = 0; y < marked.Height(); ++y) {
      for (int x = 0; x < marked.Width(); ++x) {
        if (marked.Pixel(x, y) != plain.Pixel(x, y))
          mark = mark.Union(gfx::Rect{x, y, x + 1, y + 1});
      }
    }
    ASSERT_FALSE(mark.Empty());
    EXPECT_LE(mark.bottom, letter.top + 1);
    EXPECT_LT(mark.left, letter.right);
    EXPECT_GT(mark.right, letter.left);
  }
}

// Colour emoji are pictures the text's colour cannot paint: an emoji comes from a face that
// has it as an outline, or is one box, never a box for each of its characters.
TEST_F(TextScriptsTest, AnEmojiIsOneGlyphOrOneBox) {
  constexpr const char* kEmoji[] = {
      "\xF0\x9F\x98\x80",                  // grinning face
      "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",  // thumbs up with a skin tone
      "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",  // family
      "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",                                          // a flag
  };
  for (const char* e : kEmoji) {
    SCOPED_TRACE(e);
    const std::u32string text = base::utf8::DecodeReplacing(e);
    const Places places = engine_.Places(Font("MS Sans Serif", -11), e);
    ASSERT_FALSE(places.empty());
    const auto boxes =
        std::count_if(places.begin(), places.end(), [](const auto& p) { return p.glyph == 0; });
    EXPECT_LE(boxes, 1);
    for (const auto& p : places) {
      if (p.glyph != 0) {
        EXPECT_NE(faces_.Cmap(p, text[p.at]), 0u) << p.family;
      }
    }
  }
}

// The forms' own text needs neither library: they stay unopened until a text needs them.
TEST_F(TextScriptsTest, ShapingLibrariesOpenAtTheFirstTextThatNeedsThem) {
  const FontSpec font = Font("MS Sans Serif", -11);
  gfx::Image img(200, 20);
  for (const char* text : {"Breite: 1234 – Höhe", "Größe ändern", "Ελληνικά", "中文", "3,14 MB"}) {
    engine_.Draw(img, img.Bounds(), 0, 0, font, text, gfx::kBlack, TextRendering::kAntialiased);
    engine_.Measure(font, text);
  }
  EXPECT_FALSE(engine_.ShapingOpened());
  engine_.Measure(font, "سلام");
  EXPECT_TRUE(engine_.ShapingOpened());
}

// fontconfig is asked once for a block of characters and font, not for each character.
TEST(FontCoverageTest, OneAnswerServesABlock) {
  FontMatcher matcher(FontSource::kSystem);
  FontCoverage coverage(matcher);
  const FontMatch* first = coverage.For("MS Sans Serif", false, false, U'\u05D0');  // alef
  ASSERT_NE(first, nullptr);
  const int asked = coverage.Queries();
  for (char32_t c : {U'\u05D1', U'\u05E9', U'\u05DC', U'\u05D5', U'\u05DD'}) {
    EXPECT_NE(coverage.For("MS Sans Serif", false, false, c), nullptr);
  }
  EXPECT_EQ(coverage.Queries(), asked);
  // Another font is another question.
  EXPECT_NE(coverage.For("Courier New", false, false, U'\u05D0'), nullptr);
  EXPECT_GT(coverage.Queries(), asked);
}

TEST(VisualOrderTest, ReversesEachSequenceFromTheHighestLevelDown) {
  struct Case {
    std::vector<std::uint8_t> levels;
    std::vector<std::size_t> order;
  };
  const Case kCases[] = {
      {.levels = {}, .order = {}},
      {.levels = {0, 0, 0}, .order = {0, 1, 2}},
      {.levels = {1, 1, 1}, .order = {2, 1, 0}},
      {.levels = {0, 1, 1, 0}, .order = {0, 2, 1, 3}},
      // Left-to-right text (level 2) inside right-to-left text keeps its own order.
      {.levels = {1, 2, 2, 1}, .order = {3, 1, 2, 0}},
      {.levels = {0, 1, 2, 1, 0}, .order = {0, 3, 2, 1, 4}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.levels));
    EXPECT_EQ(VisualOrder(c.levels), c.order);
  }
}

}  // namespace
}  // namespace platform::x11
