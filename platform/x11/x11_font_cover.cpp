#include "platform/x11/x11_font_cover.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace platform::x11 {
namespace {

// A block of characters: most scripts fill one or a few, so one answer serves a caption.
constexpr char32_t kBlockBits = 7;
// Faces kept from one answer: more only cost memory, the first covering face is the one used.
constexpr std::size_t kKept = 8;

}  // namespace

FontCoverage::~FontCoverage() {
  for (auto& [key, block] : blocks_) {
    for (Candidate& c : block.faces) FcCharSetDestroy(c.chars);
  }
}

const FontMatch* FontCoverage::For(const std::string& name, bool bold, bool italic, char32_t c) {
  Block& block = blocks_[std::make_tuple(name, bold, italic, c >> kBlockBits)];
  auto covering = [&]() -> const FontMatch* {
    for (const Candidate& face : block.faces) {
      if (FcCharSetHasChar(face.chars, c)) return &face.match;
    }
    return nullptr;
  };
  if (const FontMatch* m = covering()) return m;
  if (!block.asked.insert(c).second) return nullptr;
  Ask(name, bold, italic, c, block);
  return covering();
}

void FontCoverage::Ask(const std::string& name, bool bold, bool italic, char32_t c, Block& block) {
  FcConfig* fc = matcher_.SearchConfig();
  if (!fc) return;
  ++queries_;
  // The font's own families first, so a face of its kind wins among those that cover.
  FcPattern* pattern = FontMatcher::NewPattern(name, bold, italic);
  FcCharSet* wanted = FcCharSetCreate();
  if (!pattern || !wanted) {
    if (pattern) FcPatternDestroy(pattern);
    if (wanted) FcCharSetDestroy(wanted);
    return;
  }
  FcCharSetAddChar(wanted, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcConfigSubstitute(fc, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(fc, pattern, FcTrue, nullptr, &result);
  std::size_t added = 0;
  for (int i = 0; set && i < set->nfont && added < kKept; ++i) {
    FcPattern* p = set->fonts[i];
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    FcCharSet* chars = nullptr;
    FcBool scalable = FcFalse, color = FcFalse;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) continue;
    // Outlines only: a bitmap face cannot take the text's size, and the colour faces hold
    // pictures the text's colour cannot paint.
    if (FcPatternGetBool(p, FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable) continue;
    if (FcPatternGetBool(p, FC_COLOR, 0, &color) == FcResultMatch && color) continue;
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    const std::string path = reinterpret_cast<const char*>(file);
    const bool known = std::any_of(block.faces.begin(), block.faces.end(), [&](const Candidate& k) {
      return k.match.file == path && k.match.index == index;
    });
    if (known) continue;
    FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    FcPatternGetString(p, FC_FAMILY, 0, &family);
    Candidate k;
    k.match.file = path;
    k.match.index = index;
    k.match.family = family ? reinterpret_cast<const char*>(family) : "";
    k.match.bold = weight >= FC_WEIGHT_DEMIBOLD;
    k.match.italic = slant != FC_SLANT_ROMAN;
    k.chars = FcCharSetCopy(chars);
    block.faces.push_back(std::move(k));
    ++added;
  }
  if (set) FcFontSetDestroy(set);
  FcPatternDestroy(pattern);
}

}  // namespace platform::x11
