#include "platform/x11/x11_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "base/ascii.h"
#include "base/utf8.h"
#include "platform/x11/x11_no_font.h"
#include "platform/x11/x11_text_faces.h"

namespace platform::x11 {
namespace {

// Character heights beyond this are clamped: a glyph bitmap must stay a sensible size.
constexpr int kMaxEm = 2048;
// A height of 0 asks for the system's default size.
constexpr int kDefaultEm = 12;
// Faces kept open; more distinct fonts than this and the cache starts afresh.
constexpr std::size_t kMaxFaces = 64;
// The slant of a synthesised italic, as a shear of x by y.
constexpr double kItalicShear = 0.2;

int RoundPx(double v) {
  return static_cast<int>(std::lround(v));
}

bool IsMsSansSerif(const std::string& name) {
  return base::EqualsIgnoringAsciiCase(name, "ms sans serif");
}

}  // namespace

std::unique_ptr<SizedFace> FreeTypeTextEngine::Impl::Open(const FontSpec& font) {
  if (!library) return nullptr;
  for (;;) {
    std::optional<FontMatch> rejected;
    for (const FontMatch& m : matcher.Find(font.name, font.bold, font.italic)) {
      bool opened_now = false;
      FT_Face raw = FaceOf(m, &opened_now);
      if (!m.checked && !FontMatcher::Fits(m, raw)) {
        // Not the face its file name promised. Sizes of it may be in use already, for a font
        // fontconfig gave it to: only a face opened for this check is closed.
        if (opened_now) files.erase({m.file, m.index});
        rejected = m;
        break;
      }
      if (!raw) continue;
      if (auto f = Sized(font, m, raw)) return f;
    }
    if (!rejected) return nullptr;
    // The matcher drops it and offers what follows: each round has one candidate fewer.
    matcher.Reject(font.name, font.bold, font.italic, *rejected);
  }
}

FT_Face FreeTypeTextEngine::Impl::FaceOf(const FontMatch& m, bool* opened_now) {
  auto [at, opened] = files.try_emplace({m.file, m.index});
  *opened_now = opened;
  if (opened) {
    at->second.mark = mark;
    auto file = std::make_unique<FontFile>(m.file);
    FT_Face face = nullptr;
    if (file->Open(library, m.index, &face) == 0 && face) {
      at->second.file = std::move(file);
      at->second.face.reset(face);
      if (FT_IS_SCALABLE(face)) {
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
      } else {
        at->second.face.reset();
      }
    }
  }
  return at->second.face.get();
}

std::unique_ptr<SizedFace> FreeTypeTextEngine::Impl::Sized(const FontSpec& font, const FontMatch& m,
                                                           FT_Face raw) {
  FT_Size new_size = nullptr;
  if (FT_New_Size(raw, &new_size) != 0) return nullptr;
  SizePtr size(new_size);
  FT_Activate_Size(size.get());

  // Windows' cell: the OS/2 table's winAscent and winDescent, which is what the layouts
  // were measured with; the horizontal header where a face has no OS/2 table.
  double upem = raw->units_per_EM > 0 ? raw->units_per_EM : 2048;
  double asc = raw->ascender, desc = -raw->descender;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(raw, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    asc = os2->usWinAscent;
    desc = os2->usWinDescent;
  }
  if (asc + desc <= 0) asc = upem, desc = 0;

  auto f = std::make_unique<SizedFace>();
  // A negative height is the character (em) height; a positive one the cell height.
  double em = font.height < 0   ? -static_cast<double>(font.height)
              : font.height > 0 ? font.height * upem / (asc + desc)
                                : kDefaultEm;
  em = std::clamp(em, 1.0, static_cast<double>(kMaxEm));
  if (FT_Set_Char_Size(raw, 0, static_cast<FT_F26Dot6>(std::lround(em * 64)), 72, 72) != 0) {
    return nullptr;
  }
  f->em = em;
  double scale = em / upem;
  f->ascent = RoundPx(asc * scale);
  f->descent = RoundPx(desc * scale);
  if (IsMsSansSerif(font.name)) {
    // A bitmap face on Windows, whose cell the stand-in does not share: 11 pixels above
    // the baseline and 2 below at its usual 8 points, the 13-pixel lines the forms have.
    f->ascent = RoundPx(em);
    f->descent = RoundPx(em * 2 / 11);
  }
  if (font.height > 0) f->descent = std::max(0, font.height - f->ascent);
  f->family = m.family;
  f->file = m.file;
  f->index = m.index;
  if (font.bold && !m.bold) f->embolden = std::max(1, RoundPx(em / 24));
  f->shear = font.italic && !m.italic;

  f->underline_size = std::max(1, RoundPx(raw->underline_thickness * scale));
  int under_centre = f->ascent + RoundPx(-raw->underline_position * scale);
  f->underline_top = std::max(f->ascent + 1, under_centre - f->underline_size / 2);
  if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    f->strike_size = std::max(1, RoundPx(os2->yStrikeoutSize * scale));
    f->strike_top = f->ascent - RoundPx(os2->yStrikeoutPosition * scale);
  } else {
    f->strike_size = f->underline_size;
    f->strike_top = f->ascent - f->ascent / 3;
  }
  f->face = raw;
  f->size = std::move(size);
  return f;
}

SizedFace* FreeTypeTextEngine::Impl::Get(const FontSpec& font) {
  auto key = std::make_tuple(font.name, font.height, font.bold, font.italic);
  auto it = faces.find(key);
  if (it != faces.end()) return it->second.get();
  if (faces.size() >= kMaxFaces) faces.clear();
  // A font that found no face is remembered as null, so it is not looked for on every call.
  SizedFace* f = (faces[key] = Open(font)).get();
  if (f) f->mark = mark;
  if (!f && !told_no_font) {
    told_no_font = true;
    TellNoUsableFont(font.name, FontMatcher::Families(font.name));
  }
  return f;
}

int FreeTypeTextEngine::Impl::Advance(SizedFace& f, FT_UInt glyph) {
  auto it = f.advances.find(glyph);
  if (it != f.advances.end()) return it->second;
  int adv = 0;
  FT_Face face = Use(f);
  if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) {
    adv = static_cast<int>((face->glyph->advance.x + 32) >> 6);
    // Without embedded bitmaps this is the very outline antialiased upright text draws
    // (FT_LOAD_TARGET_NORMAL is the default, and FT_LOAD_NO_BITMAP changes nothing then):
    // rendered now, the first draw of the glyph loads and hints it no second time.
    if (!FT_HAS_FIXED_SIZES(face) && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE &&
        !f.glyphs.Find(glyph, false)) {
      Shape(f, face->glyph);
      GlyphView ignored;
      RenderAndKeep(f, glyph, false, &ignored);
    }
  }
  if (adv > 0) adv += f.embolden;
  f.advances.emplace(glyph, adv);
  return adv;
}

bool FreeTypeTextEngine::Impl::LoadOutline(SizedFace& f, FT_UInt glyph, FT_Int32 flags) {
  FT_Face face = Use(f);
  if (FT_Load_Glyph(face, glyph, flags | FT_LOAD_NO_BITMAP) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  Shape(f, slot);
  return true;
}

void FreeTypeTextEngine::Impl::Shape(const SizedFace& f, FT_GlyphSlot slot) {
  if (f.embolden) FT_Outline_EmboldenXY(&slot->outline, f.embolden * 64, 0);
  if (f.shear) {
    FT_Matrix m{0x10000, static_cast<FT_Fixed>(kItalicShear * 0x10000), 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &m);
  }
}

bool FreeTypeTextEngine::Impl::Upright(SizedFace& f, FT_UInt glyph, bool aliased, GlyphView* out) {
  if (const GlyphView* kept = f.glyphs.Find(glyph, aliased)) {
    *out = *kept;
    return true;
  }
  // The outline is not moved: an upright glyph's origin is on a whole pixel.
  if (!LoadOutline(f, glyph, aliased ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL)) {
    // Kept as drawing nothing, which is what it draws.
    f.glyphs.Keep(glyph, aliased, nullptr);
    return false;
  }
  return RenderAndKeep(f, glyph, aliased, out);
}

bool FreeTypeTextEngine::Impl::RenderAndKeep(SizedFace& f, FT_UInt glyph, bool aliased,
                                             GlyphView* out) {
  FT_GlyphSlot slot = f.face->glyph;
  if (FT_Render_Glyph(slot, aliased ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) {
    f.glyphs.Keep(glyph, aliased, nullptr);
    return false;
  }
  if (const GlyphView* kept = f.glyphs.Keep(glyph, aliased, slot)) {
    *out = *kept;
  } else {
    *out = GlyphView{slot->bitmap, slot->bitmap_left, slot->bitmap_top};
  }
  return true;
}

FreeTypeTextEngine::FreeTypeTextEngine(FontSource source)
    : FreeTypeTextEngine(source, FontMatcher::UsualFolders()) {}

FreeTypeTextEngine::FreeTypeTextEngine(FontSource source, std::vector<std::string> usual_folders)
    : impl_(std::make_unique<Impl>(source, std::move(usual_folders))) {}

FreeTypeTextEngine::~FreeTypeTextEngine() = default;

std::string FreeTypeTextEngine::ResolvedFamily(const FontSpec& font) {
  SizedFace* f = impl_->Get(font);
  return f ? f->family : std::string();
}

bool FreeTypeTextEngine::SearchStarted() const {
  return impl_->matcher.SearchStarted();
}

std::vector<FreeTypeTextEngine::GlyphPlace> FreeTypeTextEngine::Places(const FontSpec& font,
                                                                       std::string_view utf8) {
  std::vector<GlyphPlace> out;
  SizedFace* f = impl_->Get(font);
  if (!f) return out;
  int width = 0;
  for (const Impl::Placed& g : impl_->Layout(font, *f, utf8, &width)) {
    out.push_back({g.face->family, g.face->file, g.face->index, g.glyph, g.x, g.y, g.at});
  }
  return out;
}

bool FreeTypeTextEngine::ShapingOpened() const {
  return impl_->shaping.AnyOpened();
}

unsigned FreeTypeTextEngine::MarkFonts() {
  return ++impl_->mark;
}

void FreeTypeTextEngine::ForgetFontsSince(unsigned mark) {
  // The sizes first, then the faces no size kept still uses; a font that found no face stays
  // remembered as such (it costs nothing and is not looked for again).
  std::erase_if(impl_->faces,
                [&](const auto& entry) { return entry.second && entry.second->mark >= mark; });
  // A kept size's stand-ins for characters it lacks use their faces too.
  auto uses = [](const SizedFace& f, FT_Face face) {
    if (f.face == face) return true;
    for (const auto& [key, standin] : f.fallbacks) {
      if (standin && standin->face == face) return true;
    }
    return false;
  };
  std::erase_if(impl_->files, [&](const auto& entry) {
    if (entry.second.mark < mark) return false;
    for (const auto& [key, f] : impl_->faces) {
      if (f && uses(*f, entry.second.face.get())) return false;
    }
    return true;
  });
}

bool FreeTypeTextEngine::Keeps(const FontSpec& font) const {
  const auto it =
      impl_->faces.find(std::make_tuple(font.name, font.height, font.bold, font.italic));
  return it != impl_->faces.end() && it->second != nullptr;
}

TextExtent FreeTypeTextEngine::Measure(const FontSpec& font, std::string_view utf8) {
  SizedFace* f = impl_->Get(font);
  if (!f) return {};
  TextExtent e;
  impl_->Layout(font, *f, utf8, &e.width);
  e.height = f->ascent + f->descent;
  e.ascent = f->ascent;
  return e;
}

namespace {

// Writes one pixel of text: the colour itself where coverage is full, a blend in between.
inline void Blend(gfx::Image& dst, int x, int y, gfx::Color color, int coverage) {
  if (coverage <= 0) return;
  if (coverage >= 255) {
    dst.SetPixel(x, y, color);
    return;
  }
  gfx::Color d = dst.Pixel(x, y);
  auto mix = [&](int s, int t) { return (s * coverage + t * (255 - coverage) + 127) / 255; };
  dst.SetPixel(x, y,
               gfx::MakeColor(mix(gfx::RedOf(color), gfx::RedOf(d)),
                              mix(gfx::GreenOf(color), gfx::GreenOf(d)),
                              mix(gfx::BlueOf(color), gfx::BlueOf(d))));
}

void BlitBitmap(gfx::Image& dst, const gfx::Rect& clip, const FT_Bitmap& bm, int left, int top,
                gfx::Color color) {
  for (unsigned row = 0; row < bm.rows; ++row) {
    int y = top + static_cast<int>(row);
    if (y < clip.top || y >= clip.bottom) continue;
    const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
    for (unsigned col = 0; col < bm.width; ++col) {
      int x = left + static_cast<int>(col);
      if (x < clip.left || x >= clip.right) continue;
      int coverage = 0;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        coverage = (line[col >> 3] & (0x80 >> (col & 7))) ? 255 : 0;
      } else if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
        coverage = line[col];
      }
      Blend(dst, x, y, color, coverage);
    }
  }
}

// A bar of the text (underline, strikeout) from (0, top) to (width, top + size) in text
// space, turned about the text's origin like the glyphs.
void FillBar(gfx::Image& dst, const gfx::Rect& clip, int ox, int oy, double c, double s, int width,
             int top, int size, gfx::Color color, bool aliased) {
  if (width <= 0 || size <= 0) return;
  if (s == 0 && c == 1) {
    gfx::Rect r = gfx::Rect::FromSize(ox, oy + top, width, size).Intersect(clip);
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) dst.SetPixel(x, y, color);
    }
    return;
  }
  // Screen point of a text-space point (u along the baseline, v downwards).
  auto to_screen = [&](double u, double v) {
    return std::pair<double, double>{ox + u * c + v * s, oy - u * s + v * c};
  };
  double xs[4], ys[4];
  int k = 0;
  for (double u : {0.0, static_cast<double>(width)}) {
    for (double v : {static_cast<double>(top), static_cast<double>(top + size)}) {
      std::tie(xs[k], ys[k]) = to_screen(u, v);
      ++k;
    }
  }
  gfx::Rect box{static_cast<int>(std::floor(*std::min_element(xs, xs + 4))),
                static_cast<int>(std::floor(*std::min_element(ys, ys + 4))),
                static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) + 1,
                static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) + 1};
  box = box.Intersect(clip);
  const int samples = aliased ? 1 : 4;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      int inside = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          double px = x + (sx + 0.5) / samples - ox, py = y + (sy + 0.5) / samples - oy;
          // Back into text space: the inverse of the turn.
          double u = px * c - py * s, v = px * s + py * c;
          if (u >= 0 && u < width && v >= top && v < top + size) ++inside;
        }
      }
      Blend(dst, x, y, color, inside * 255 / (samples * samples));
    }
  }
}

}  // namespace

void FreeTypeTextEngine::Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y,
                              const FontSpec& font, std::string_view utf8, gfx::Color color,
                              TextRendering rendering, int escapement_tenths) {
  gfx::Rect area = clip.Intersect(dst.Bounds());
  if (area.Empty() || utf8.empty()) return;
  SizedFace* f = impl_->Get(font);
  if (!f) return;
  color &= 0xFFFFFF;
  int width = 0;
  std::vector<Impl::Placed> glyphs = impl_->Layout(font, *f, utf8, &width);

  int tenths = escapement_tenths % 3600;
  bool turned = tenths != 0;
  double angle = tenths / 10.0 * std::numbers::pi / 180.0;
  double c = turned ? std::cos(angle) : 1.0, s = turned ? std::sin(angle) : 0.0;
  bool aliased = rendering == TextRendering::kAliased;
  FT_Render_Mode mode = aliased ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  FT_Matrix turn{static_cast<FT_Fixed>(std::lround(c * 0x10000)),
                 static_cast<FT_Fixed>(std::lround(-s * 0x10000)),
                 static_cast<FT_Fixed>(std::lround(s * 0x10000)),
                 static_cast<FT_Fixed>(std::lround(c * 0x10000))};

  const int margin = static_cast<int>(f->em) * 2 + f->embolden + 2;
  for (const Impl::Placed& g : glyphs) {
    // Glyph origin on the baseline (a mark's above or below it), turned counter-clockwise
    // about (x, y).
    const int down = f->ascent + g.y;
    double gx = x + g.x * c + down * s;
    double gy = y - g.x * s + down * c;
    if (gx < area.left - margin || gx > area.right + margin || gy < area.top - margin ||
        gy > area.bottom + margin) {
      continue;  // far outside the clip: not worth rendering
    }
    if (!turned) {
      // Upright, gx and gy are whole: the outline would be moved by nothing, so the glyph's
      // bitmap is the same wherever it is drawn.
      GlyphView v;
      if (impl_->Upright(*g.face, g.glyph, aliased, &v)) {
        BlitBitmap(dst, area, v.bitmap, static_cast<int>(gx) + v.left, static_cast<int>(gy) - v.top,
                   color);
      }
      continue;
    }
    // Turned outlines are not hinted: hints fit a glyph to the pixel grid it no longer sits on.
    if (!impl_->LoadOutline(*g.face, g.glyph, FT_LOAD_NO_HINTING)) continue;
    FT_Face face = g.face->face;
    FT_Outline* outline = &face->glyph->outline;
    FT_Outline_Transform(outline, &turn);
    // The fraction of the origin goes into the outline, so turned text keeps its line.
    double ix = std::floor(gx), iy = std::floor(gy);
    FT_Outline_Translate(outline, static_cast<FT_Pos>(std::lround((gx - ix) * 64)),
                         static_cast<FT_Pos>(std::lround(-(gy - iy) * 64)));
    if (FT_Render_Glyph(face->glyph, mode) != 0) continue;
    BlitBitmap(dst, area, face->glyph->bitmap, static_cast<int>(ix) + face->glyph->bitmap_left,
               static_cast<int>(iy) - face->glyph->bitmap_top, color);
  }
  if (font.underline) {
    FillBar(dst, area, x, y, c, s, width, f->underline_top, f->underline_size, color, aliased);
  }
  if (font.strikeout) {
    FillBar(dst, area, x, y, c, s, width, f->strike_top, f->strike_size, color, aliased);
  }
}

}  // namespace platform::x11
