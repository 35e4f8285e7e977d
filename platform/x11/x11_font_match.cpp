#include "platform/x11/x11_font_match.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>

#include "platform/x11/x11_text.h"

namespace platform::x11 {

struct FontMatcher::Config {
  FcConfig* fc = nullptr;
  bool started = false;
};

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// How many faces of the sorted list are kept as fallbacks for a face that fails to load.
constexpr int kCandidates = 4;

}  // namespace

FontMatcher::FontMatcher(FontSource source, FT_LibraryRec_* library)
    : source_(source), library_(library), config_(new Config) {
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

void FontMatcher::StartSearch() {
  if (config_->started) return;
  config_->started = true;
  if (source_ == FontSource::kNone) {
    config_->fc = FcConfigCreate();
    if (config_->fc) FcConfigBuildFonts(config_->fc);
  } else {
    // A configuration of our own: nothing global in fontconfig is initialised or changed.
    config_->fc = FcInitLoadConfigAndFonts();
  }
}

std::optional<FontMatch> FontMatcher::InUsualPlace(const std::string& family, bool bold,
                                                   bool italic) const {
  // The metric-compatible faces the forms' face names stand for, by the file names their
  // packages give them, in the folders the distributions install them to.
  struct Known {
    const char* family;
    const char* stem;
  };
  static constexpr Known kKnown[] = {
      {"Liberation Sans", "LiberationSans"},
      {"Liberation Serif", "LiberationSerif"},
      {"Liberation Mono", "LiberationMono"},
  };
  static constexpr const char* kFolders[] = {
      "/usr/share/fonts/truetype/liberation/",
      "/usr/share/fonts/truetype/liberation2/",
      "/usr/share/fonts/liberation/",
      "/usr/share/fonts/liberation-sans/",
      "/usr/share/fonts/TTF/",
  };
  if (!library_ || source_ != FontSource::kSystem) return std::nullopt;
  const Known* known = nullptr;
  for (const Known& k : kKnown) {
    if (family == k.family) known = &k;
  }
  if (!known) return std::nullopt;
  const char* style = bold && italic ? "-BoldItalic"
                      : bold         ? "-Bold"
                      : italic       ? "-Italic"
                                     : "-Regular";
  for (const char* folder : kFolders) {
    const std::string file = std::string(folder) + known->stem + style + ".ttf";
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.c_str(), 0, &face) != 0 || !face) continue;
    // The file must be the face it is named for, as fontconfig would see it.
    const bool fits = FT_IS_SCALABLE(face) && face->family_name && family == face->family_name &&
                      ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold &&
                      ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0) == italic;
    FT_Done_Face(face);
    if (!fits) continue;
    FontMatch m;
    m.file = file;
    m.index = 0;
    m.family = family;
    m.bold = bold;
    m.italic = italic;
    return m;
  }
  return std::nullopt;
}

std::vector<std::string> FontMatcher::Families(const std::string& name) {
  std::string n = Lower(name);
  // Metric-compatible faces first (the layouts were measured with the originals), then the
  // generic family so fontconfig always finds something.
  if (n == "ms sans serif" || n == "microsoft sans serif") {
    return {"Liberation Sans", "DejaVu Sans", "Arimo", "sans-serif"};
  }
  if (n == "arial") return {"Liberation Sans", "Arimo", "DejaVu Sans", "sans-serif"};
  if (n == "times new roman") return {"Liberation Serif", "Tinos", "DejaVu Serif", "serif"};
  if (n == "courier new") return {"Liberation Mono", "Cousine", "DejaVu Sans Mono", "monospace"};
  // Anything else ("Westminster", "Wingdings", a face name such as "4"): the face itself
  // where installed, else any sans face.
  return {name, "sans-serif"};
}

const std::vector<FontMatch>& FontMatcher::Find(const std::string& name, bool bold, bool italic) {
  auto key = std::make_tuple(name, bold, italic);
  auto it = cache_.find(key);
  if (it != cache_.end()) return it->second;
  std::vector<FontMatch>& out = cache_[key];
  if (auto usual = InUsualPlace(Families(name).front(), bold, italic)) {
    out.push_back(std::move(*usual));
    return out;
  }
  StartSearch();
  FcConfig* fc = config_->fc;
  if (!fc) return out;

  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return out;
  for (const std::string& family : Families(name)) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  }
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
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
  return out;
}

}  // namespace platform::x11
