// Text laid out as glyphs: one after another from the font's face where it has them all and
// nothing needs shaping or turning (the text of the forms, so that path stays as lean as it
// was), else in runs of one face and direction, each shaped where its script needs it, put
// in visual order.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "base/grapheme.h"
#include "base/utf8.h"
#include "platform/x11/x11_text_faces.h"
#include "platform/x11/x11_text_scripts.h"

namespace platform::x11 {
namespace {

int Clamped(long long v) {
  return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// Whether the face has a glyph for every character of [start, end) that draws something.
bool Covers(FT_Face face, const std::u32string& text, std::size_t start, std::size_t end) {
  for (std::size_t i = start; i < end; ++i) {
    if (!DrawsNothing(text[i]) && FT_Get_Char_Index(face, text[i]) == 0) return false;
  }
  return true;
}

// Characters [start, end) drawn from one face in one direction.
struct Run {
  std::size_t start = 0, end = 0;
  SizedFace* face = nullptr;
  std::uint8_t level = 0;
  bool shaped = false;   // some character of it needs shaping
  bool missing = false;  // one cluster no face has: drawn as the font's one missing glyph
};

}  // namespace

std::vector<FreeTypeTextEngine::Impl::Placed> FreeTypeTextEngine::Impl::Layout(
    const FontSpec& font, SizedFace& f, std::string_view utf8, int* width) {
  std::u32string cps = base::utf8::DecodeReplacing(utf8);
  std::vector<Placed> out;
  out.reserve(cps.size());
  long long pen = 0;
  for (char32_t c : cps) {
    // Line breaks and other controls take no room, as in a single-line text output.
    if (c < 0x20) continue;
    FT_UInt g = FT_Get_Char_Index(f.face, c);
    if (g == 0 || NeedsShaping(c) || NeedsBidi(c)) {
      std::erase_if(cps, [](char32_t k) { return k < 0x20; });
      return LayoutScripts(font, f, cps, width);
    }
    out.push_back({&f, g, Clamped(pen), 0, out.size()});
    pen += Advance(f, g);
  }
  *width = Clamped(pen);
  return out;
}

std::vector<FreeTypeTextEngine::Impl::Placed> FreeTypeTextEngine::Impl::LayoutScripts(
    const FontSpec& font, SizedFace& f, const std::u32string& text, int* width) {
  const bool bidi = std::any_of(text.begin(), text.end(), NeedsBidi);
  const std::vector<std::uint8_t> levels =
      bidi ? BidiLevels(shaping.fribidi(), text) : std::vector<std::uint8_t>(text.size(), 0);

  // Whole clusters take one face, so a mark is drawn with its base.
  std::vector<Run> runs;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = base::grapheme::ClusterEnd(text, at);
    std::size_t base_at = at;
    while (base_at + 1 < end && DrawsNothing(text[base_at])) ++base_at;
    SizedFace* face = &f;
    bool missing = false;
    if (!Covers(f.face, text, at, end)) {
      SizedFace* stand_in = StandIn(font, f, text[base_at]);
      if (stand_in && Covers(stand_in->face, text, at, end)) {
        face = stand_in;
      } else if (FT_Get_Char_Index(f.face, text[base_at]) == 0) {
        if (stand_in)
          face = stand_in;
        else
          missing = !DrawsNothing(text[base_at]);
      }
    }
    const bool shaped = std::any_of(text.begin() + static_cast<std::ptrdiff_t>(at),
                                    text.begin() + static_cast<std::ptrdiff_t>(end), NeedsShaping);
    if (!missing && !runs.empty() && !runs.back().missing && runs.back().face == face &&
        runs.back().level == levels[at]) {
      runs.back().end = end;
      runs.back().shaped |= shaped;
    } else {
      runs.push_back({at, end, face, levels[at], shaped, missing});
    }
    at = end;
  }

  std::vector<std::uint8_t> run_levels;
  run_levels.reserve(runs.size());
  for (const Run& r : runs) run_levels.push_back(r.level);

  std::vector<Placed> out;
  out.reserve(text.size());
  long long pen = 0;
  for (std::size_t index : VisualOrder(run_levels)) {
    const Run& r = runs[index];
    SizedFace& face = *r.face;
    const bool rtl = r.level % 2 == 1;
    if (r.missing) {
      out.push_back({&f, 0, Clamped(pen), 0, r.start});
      pen += Advance(f, 0);
      continue;
    }
    if (const Shaper* shaper = r.shaped ? ShaperOf(face) : nullptr) {
      long long run_pen = 0;  // 1/64 pixel
      for (const ShapedGlyph& g : shaper->Shape(text, r.start, r.end, rtl)) {
        out.push_back({&face, g.glyph, Clamped(pen + std::llround((run_pen + g.x_offset) / 64.0)),
                       Clamped(-std::llround(g.y_offset / 64.0)), g.cluster});
        run_pen += g.advance + (g.advance > 0 ? face.embolden * 64 : 0);
      }
      pen += std::llround(run_pen / 64.0);
      continue;
    }
    for (std::size_t k = 0; k < r.end - r.start; ++k) {
      const std::size_t i = rtl ? r.end - 1 - k : r.start + k;
      const FT_UInt g = FT_Get_Char_Index(face.face, text[i]);
      if (g == 0 && DrawsNothing(text[i])) continue;
      out.push_back({&face, g, Clamped(pen), 0, i});
      pen += Advance(face, g);
    }
  }
  *width = Clamped(std::max(0LL, pen));
  return out;
}

SizedFace* FreeTypeTextEngine::Impl::StandIn(const FontSpec& font, SizedFace& f, char32_t c) {
  const FontMatch* m = coverage.For(font.name, font.bold, font.italic, c);
  if (!m) return nullptr;
  auto [at, added] = f.fallbacks.try_emplace({m->file, m->index});
  if (added) {
    bool opened_now = false;
    if (FT_Face raw = FaceOf(*m, &opened_now)) {
      // The text's own size, so a caption keeps one height whatever faces it takes.
      FontSpec sized = font;
      sized.height = -std::max(1, static_cast<int>(std::lround(f.em)));
      at->second = Sized(sized, *m, raw);
    }
  }
  SizedFace* s = at->second.get();
  return s && FT_Get_Char_Index(s->face, c) != 0 ? s : nullptr;
}

const Shaper* FreeTypeTextEngine::Impl::ShaperOf(SizedFace& f) {
  if (!f.shaper) {
    const HarfBuzz* hb = shaping.harfbuzz();
    if (!hb) return nullptr;
    f.shaper = std::make_unique<Shaper>(*hb, f.face, f.em);
  }
  return f.shaper->Usable() ? f.shaper.get() : nullptr;
}

}  // namespace platform::x11
