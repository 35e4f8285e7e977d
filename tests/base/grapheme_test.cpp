#include "base/grapheme.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"

namespace {

using base::grapheme::ClusterEnd;
using base::grapheme::CutClusters;

// The clusters of a text, as the characters' counts each takes.
std::vector<std::size_t> Clusters(std::u32string_view text) {
  std::vector<std::size_t> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = ClusterEnd(text, at);
    EXPECT_GT(end, at);
    out.push_back(end - at);
    at = end;
  }
  return out;
}

TEST(GraphemeClusters, TheDefaultRules) {
  const struct {
    const char* what;
    std::u32string text;
    std::vector<std::size_t> clusters;
  } cases[] = {
      {.what = "plain letters", .text = U"abc", .clusters = {1, 1, 1}},
      {.what = "a letter with accents", .text = U"e\u0301\u0323x", .clusters = {3, 1}},
      {.what = "CR LF is one, other controls stand alone",
       .text = U"a\r\n\t\u0301",
       .clusters = {1, 2, 1, 1}},
      {.what = "Devanagari consonant with its vowel sign",
       .text = U"\u0915\u093F\u0916",
       .clusters = {2, 1}},
      {.what = "Hangul jamo make a syllable",
       .text = U"\u1100\u1161\u11A8\u1100",
       .clusters = {3, 1}},
      {.what = "a precomposed syllable takes a trailing jamo",
       .text = U"\uAC00\u11A8\uAC01\u1161",
       .clusters = {2, 1, 1}},
      {.what = "emoji joined by ZWJ",
       .text = U"\U0001F468\u200D\U0001F469\u200D\U0001F467!",
       .clusters = {5, 1}},
      {.what = "ZWJ after a letter joins no emoji",
       .text = U"a\u200D\U0001F469",
       .clusters = {2, 1}},
      {.what = "an emoji with its skin tone",
       .text = U"\U0001F44D\U0001F3FD\U0001F44D",
       .clusters = {2, 1}},
      {.what = "flags pair their regional indicators",
       .text = U"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7\U0001F1EE",
       .clusters = {2, 2, 1}},
      {.what = "a prepended mark joins what follows",
       .text = U"\u0600\u0661\u0662",
       .clusters = {2, 1}},
      {.what = "a variation selector", .text = U"\u2764\uFE0F\u2764", .clusters = {2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Clusters(c.text), c.clusters);
  }
}

// A cut never leaves a mark without its base or half an emoji: it goes back to the start of
// the cluster it would split.
TEST(GraphemeClusters, CutsFallBetweenClusters) {
  const std::string a253(253, 'a');
  const struct {
    const char* what;
    std::string text;
    std::size_t max;
    std::string expected;
  } cases[] = {
      {.what = "plain text", .text = "Fenster", .max = 3, .expected = "Fen"},
      {.what = "short enough", .text = "Fenster", .max = 20, .expected = "Fenster"},
      {.what = "nothing", .text = "Fenster", .max = 0, .expected = ""},
      {.what = "cut before an accent", .text = "Cafe\xCC\x81!", .max = 4, .expected = "Caf"},
      {.what = "cut after the accent",
       .text = "Cafe\xCC\x81!",
       .max = 5,
       .expected = "Cafe\xCC\x81"},
      {.what = "cut inside a joined emoji",
       .text = "x\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9",
       .max = 3,
       .expected = "x"},
      {.what = "cut inside a flag",
       .text = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA",
       .max = 1,
       .expected = ""},
      {.what = "cut at CR LF", .text = "a\r\nb", .max = 2, .expected = "a"},
      {.what = "a broken sequence is one character",
       .text = "ab\xFF\xCC\x81",
       .max = 3,
       .expected = "ab"},
      {.what = "a caption at its limit", .text = a253 + "e\xCC\x81", .max = 254, .expected = a253},
      {.what = "a caption at its limit, the cluster fits",
       .text = a253 + "e\xCC\x81",
       .max = 255,
       .expected = a253 + "e\xCC\x81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CutClusters(c.text, c.max), c.expected);
  }
}

}  // namespace
