#include "platform/x11/x11_font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "platform/x11/x11_text.h"

namespace platform::x11 {

struct FontMatcher::Config {
  FcConfig* fc = nullptr;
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

FontMatcher::FontMatcher(FontSource source) : config_(new Config) {
  if (source == FontSource::kSystem) {
    // A configuration of our own: nothing global in fontconfig is initialised or changed.
    config_->fc = FcInitLoadConfigAndFonts();
  } else {
    config_->fc = FcConfigCreate();
    if (config_->fc) FcConfigBuildFonts(config_->fc);
  }
}

FontMatcher::~FontMatcher() {
  if (config_->fc) FcConfigDestroy(config_->fc);
  delete config_;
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
