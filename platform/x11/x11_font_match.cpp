#include "platform/x11/x11_font_match.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "platform/x11/x11_text.h"

namespace platform::x11 {

struct FontMatcher::Config {
  FcConfig* fc = nullptr;
  bool started = false;
};

namespace {

// How many faces of the sorted list are kept as fallbacks for a face that fails to load.
constexpr int kCandidates = 4;

}  // namespace

FontMatcher::FontMatcher(FontSource source, std::vector<std::string> usual_folders)
    : source_(source), usual_folders_(std::move(usual_folders)), config_(new Config) {
  // fontconfig reads dozens of configuration files and every font cache when it starts:
  // only a face that is not where its package puts it pays for that.
  if (source_ == FontSource::kNone) StartSearch();
}

FontMatcher::~FontMatcher() {
  if (config_->fc) FcConfigDestroy(config_->fc);
  delete config_;
}

bool FontMatcher::SearchStarted() const {
  return config_->started;
}

_FcConfig* FontMatcher::SearchConfig() {
  StartSearch();
  return config_->fc;
}

void FontMatcher::StartSearch() {
  if (config_->fc) return;
  config_->started = true;
  if (source_ == FontSource::kNone) {
    config_->fc = FcConfigCreate();
    if (config_->fc) FcConfigBuildFonts(config_->fc);
  } else {
    // A configuration of our own: nothing global in fontconfig is initialised or changed.
    config_->fc = FcInitLoadConfigAndFonts();
  }
}

std::vector<std::string> FontMatcher::UsualFolders(const std::string& root) {
  // fontconfig ranks faces of one family and style by their version, the newer first: where
  // both generations of a face are installed (an office suite pulls in the older one), the
  // newer one's folder comes first, so the forms draw with the glyphs the desktop shows.
  return {
      root + "truetype/liberation2/",
      root + "truetype/liberation/",
      root + "liberation/",
      root + "liberation-sans/",
      root + "TTF/",
  };
}

std::vector<FontMatch> FontMatcher::InUsualPlaces(const std::string& family, bool bold,
                                                  bool italic) const {
  // The metric-compatible faces the forms' face names stand for, by the file names their
  // packages give them.
  struct Known {
    const char* family;
    const char* stem;
  };
  static constexpr Known kKnown[] = {
      {"Liberation Sans", "LiberationSans"},
      {"Liberation Serif", "LiberationSerif"},
      {"Liberation Mono", "LiberationMono"},
  };
  std::vector<FontMatch> out;
  if (source_ != FontSource::kSystem) return out;
  const Known* known = nullptr;
  for (const Known& k : kKnown) {
    if (family == k.family) known = &k;
  }
  if (!known) return out;
  const char* style = bold && italic ? "-BoldItalic"
                      : bold         ? "-Bold"
                      : italic       ? "-Italic"
                                     : "-Regular";
  // Not even looked at here: a folder without the file costs its opener one failed open,
  // as a look here would.
  for (const std::string& folder : usual_folders_) {
    FontMatch m;
    m.file = folder + known->stem + style + ".ttf";
    m.family = family;
    m.bold = bold;
    m.italic = italic;
    m.checked = false;
    out.push_back(std::move(m));
  }
  return out;
}

bool FontMatcher::Fits(const FontMatch& match, const FT_FaceRec_* face) {
  return face && FT_IS_SCALABLE(face) && face->family_name && match.family == face->family_name &&
         ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == match.bold &&
         ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0) == match.italic;
}

void FontMatcher::Reject(const std::string& name, bool bold, bool italic, const FontMatch& match) {
  if (match.checked) return;
  auto it = cache_.find(std::make_tuple(name, bold, italic));
  if (it == cache_.end()) return;
  std::vector<FontMatch>& list = it->second;
  std::erase_if(list, [&](const FontMatch& m) {
    return !m.checked && m.file == match.file && m.index == match.index;
  });
  // A list from the usual places holds only those: empty, every one of them failed.
  if (list.empty()) Search(name, bold, italic, list);
}

std::vector<std::string> FontMatcher::Families(const std::string& name) {
  auto is = [&](std::string_view family) { return base::EqualsIgnoringAsciiCase(name, family); };
  // Metric-compatible faces first (the layouts were measured with the originals), then the
  // generic family so fontconfig always finds something.
  if (is("ms sans serif") || is("microsoft sans serif")) {
    return {"Liberation Sans", "DejaVu Sans", "Arimo", "sans-serif"};
  }
  if (is("arial")) return {"Liberation Sans", "Arimo", "DejaVu Sans", "sans-serif"};
  if (is("times new roman")) return {"Liberation Serif", "Tinos", "DejaVu Serif", "serif"};
  if (is("courier new")) return {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "monospace"};
  // Anything else ("Westminster", "Wingdings", a face name such as "4"): the face itself
  // where installed, else any sans face.
  return {name, "sans-serif"};
}

const std::vector<FontMatch>& FontMatcher::Find(const std::string& name, bool bold, bool italic) {
  auto key = std::make_tuple(name, bold, italic);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  std::vector<FontMatch>& out = cache_[key];
  out = InUsualPlaces(Families(name).front(), bold, italic);
  if (out.empty()) Search(name, bold, italic, out);
  return out;
}

void FontMatcher::EndSearch() {
  // The system's configuration holds every font cache mapped and its rules on the heap, some
  // megabytes; what a search found is kept here, so a face is not searched for twice.
  if (source_ == FontSource::kNone || !config_->fc) return;
  FcConfigDestroy(config_->fc);
  config_->fc = nullptr;
}

_FcPattern* FontMatcher::NewPattern(const std::string& name, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return nullptr;
  for (const std::string& family : Families(name)) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  return pattern;
}

void FontMatcher::Search(const std::string& name, bool bold, bool italic,
                         std::vector<FontMatch>& out) {
  StartSearch();
  struct Ended {
    FontMatcher& m;
    ~Ended() { m.EndSearch(); }
  } ended{*this};
  FcConfig* fc = config_->fc;
  if (!fc) return;

  FcPattern* pattern = NewPattern(name, bold, italic);
  if (!pattern) return;
  FcConfigSubstitute(fc, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(fc, pattern, FcTrue, nullptr, &result);
  for (int i = 0; set && i < set->nfont && static_cast<int>(out.size()) < kCandidates; ++i) {
    FcPattern* p = set->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcBool scalable = FcFalse;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    // Bitmap faces cannot be scaled or rotated.
    if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    FcPatternGetString(p, FC_FAMILY, 0, &family);
    FontMatch m;
    m.file = reinterpret_cast<const char*>(file);
    m.index = index;
    m.family = family ? reinterpret_cast<const char*>(family) : "";
    m.bold = weight >= FC_WEIGHT_DEMIBOLD;
    m.italic = slant != FC_SLANT_ROMAN;
    out.push_back(std::move(m));
  }
  if (set) FcFontSetDestroy(set);
  FcPatternDestroy(pattern);
}

}  // namespace platform::x11
