#pragma once
// Which font file stands in for a face name the forms use. The forms were laid out with the
// faces of another system; the nearest installed faces take their place.
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

struct FT_LibraryRec_;

namespace platform::x11 {

enum class FontSource;

struct FontMatch {
  std::string file;
  int index = 0;
  std::string family;
  bool bold = false;    // the face itself is bold (else bold is synthesised)
  bool italic = false;  // the face itself is slanted
};

class FontMatcher {
 public:
  // `library` checks the faces found in their usual places (null: none is checked, all are
  // looked for through fontconfig).
  FontMatcher(FontSource source, FT_LibraryRec_* library);
  ~FontMatcher();
  FontMatcher(const FontMatcher&) = delete;
  FontMatcher& operator=(const FontMatcher&) = delete;

  // The best faces for the name, best first; empty when no font is installed at all.
  const std::vector<FontMatch>& Find(const std::string& name, bool bold, bool italic);

  // The families asked for, in order, for a face name of the forms.
  static std::vector<std::string> Families(const std::string& name);

  // Whether fontconfig has been started (it is, at the first face not found in its usual
  // place).
  bool SearchStarted() const;

 private:
  struct Config;
  std::optional<FontMatch> InUsualPlace(const std::string& family, bool bold, bool italic) const;
  void StartSearch();

  FontSource source_;
  FT_LibraryRec_* library_ = nullptr;
  Config* config_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, std::vector<FontMatch>> cache_;
};

}  // namespace platform::x11
