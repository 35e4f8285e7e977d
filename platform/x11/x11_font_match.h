#pragma once
// Which font file stands in for a face name the forms use. The forms were laid out with the
// faces of another system; the nearest installed faces take their place.
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct FT_FaceRec_;
struct _FcConfig;
struct _FcPattern;

namespace platform::x11 {

enum class FontSource;

struct FontMatch {
  std::string file;
  int index = 0;
  std::string family;
  bool bold = false;    // the face itself is bold (else bold is synthesised)
  bool italic = false;  // the face itself is slanted
  // False for a face taken from its usual place by its file name alone: whoever opens it must
  // see that it Fits, and Reject it if not. Opening a face is the costly part of the check,
  // so the face that is checked is the one then kept and drawn with.
  bool checked = true;
};

class FontMatcher {
 public:
  // `usual_folders`: where the stand-ins of the forms' faces are looked for first, in order.
  explicit FontMatcher(FontSource source, std::vector<std::string> usual_folders = UsualFolders());
  ~FontMatcher();
  FontMatcher(const FontMatcher&) = delete;
  FontMatcher& operator=(const FontMatcher&) = delete;

  // The best faces for the name, best first; empty when no font is installed at all.
  const std::vector<FontMatch>& Find(const std::string& name, bool bold, bool italic);

  // Whether the opened `face` is the one an unchecked `match` is named for, as fontconfig
  // would see it: scalable, of its family, bold and slanted as its file name says.
  static bool Fits(const FontMatch& match, const FT_FaceRec_* face);

  // The face of an unchecked match of Find(name, bold, italic) did not open or did not fit:
  // it is dropped, and once no face from a usual place is left, fontconfig is asked. Find
  // then gives what is left.
  void Reject(const std::string& name, bool bold, bool italic, const FontMatch& match);

  // The folders the distributions install the forms' stand-in faces to, under `root` (the
  // system's font folder, or a test's copy of it), in fontconfig's order of preference.
  static std::vector<std::string> UsualFolders(const std::string& root);
  static std::vector<std::string> UsualFolders() { return UsualFolders("/usr/share/fonts/"); }

  // The families asked for, in order, for a face name of the forms.
  static std::vector<std::string> Families(const std::string& name);

  // Whether fontconfig has been started (it is, at the first face not found in its usual
  // place), whether or not it has been let go of since.
  bool SearchStarted() const;
  // fontconfig's configuration, started now if it was not; null when it cannot start.
  _FcConfig* SearchConfig();
  // A new pattern for the faces of a face name of the forms: its families in order, the
  // weight and slant, outlines only. The caller may add to it, then substitutes it and
  // destroys it; null when out of memory.
  static _FcPattern* NewPattern(const std::string& name, bool bold, bool italic);

 private:
  struct Config;
  std::vector<FontMatch> InUsualPlaces(const std::string& family, bool bold, bool italic) const;
  void Search(const std::string& name, bool bold, bool italic, std::vector<FontMatch>& out);
  void StartSearch();
  // Lets go of the system's configuration once a search has found what it found (a search
  // for another face starts it again).
  void EndSearch();

  FontSource source_;
  std::vector<std::string> usual_folders_;
  Config* config_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, std::vector<FontMatch>> cache_;
};

}  // namespace platform::x11
