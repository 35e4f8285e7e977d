#pragma once
// Which face draws a character the face of the text's font has no glyph for. fontconfig is
// asked once per block of characters (a script's letters lie together) and font, and the
// faces it names are kept with the characters each covers; a character none of them covers
// is asked for once on its own.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/x11/x11_font_match.h"

struct _FcCharSet;

namespace platform::x11 {

class FontCoverage {
 public:
  explicit FontCoverage(FontMatcher& matcher) : matcher_(matcher) {}
  ~FontCoverage();
  FontCoverage(const FontCoverage&) = delete;
  FontCoverage& operator=(const FontCoverage&) = delete;

  // The best face with a glyph for `c` to stand in for the font `name`, null when no face
  // has one. Valid until the next call.
  const FontMatch* For(const std::string& name, bool bold, bool italic, char32_t c);
  // How many times fontconfig was asked, for the tests of the keeping.
  int Queries() const { return queries_; }

 private:
  struct Candidate {
    FontMatch match;
    _FcCharSet* chars = nullptr;  // owned
  };
  struct Block {
    std::vector<Candidate> faces;  // best first
    std::set<char32_t> asked;      // characters fontconfig was asked for
  };
  void Ask(const std::string& name, bool bold, bool italic, char32_t c, Block& block);

  FontMatcher& matcher_;
  std::map<std::tuple<std::string, bool, bool, char32_t>, Block> blocks_;
  int queries_ = 0;
};

}  // namespace platform::x11
