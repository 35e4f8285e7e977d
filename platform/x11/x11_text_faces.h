#pragma once
// The text engine's inside, shared by the file that opens faces and draws
// (x11_text.cpp) and the one that lays text out in runs of faces (x11_text_layout.cpp).
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/x11/x11_font_cover.h"
#include "platform/x11/x11_font_file.h"
#include "platform/x11/x11_font_match.h"
#include "platform/x11/x11_glyph_cache.h"
#include "platform/x11/x11_shaper.h"
#include "platform/x11/x11_shaping_libs.h"
#include "platform/x11/x11_text.h"

namespace platform::x11 {

struct FaceCloser {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// A face file open once, whatever sizes of it are in use.
struct OpenFace {
  std::unique_ptr<FontFile> file;  // what the face reads, so closed after it
  FacePtr face;
  unsigned mark = 0;  // the fonts' mark when it was opened
};

struct SizeCloser {
  void operator()(FT_Size s) const { FT_Done_Size(s); }
};
using SizePtr = std::unique_ptr<FT_SizeRec_, SizeCloser>;

// One FontSpec made concrete: a size of an open face with the metrics of a text cell.
struct SizedFace {
  FT_Face face = nullptr;  // an OpenFace's, which outlives it
  SizePtr size;
  std::string family;
  std::string file;  // of the face, with its index in it
  long index = 0;
  double em = 0;                              // pixels per em
  int ascent = 0;                             // cell top to baseline
  int descent = 0;                            // baseline to cell bottom
  int embolden = 0;                           // pixels added to each glyph by a synthesised bold
  bool shear = false;                         // synthesised italic
  int underline_top = 0, underline_size = 1;  // from the cell top
  int strike_top = 0, strike_size = 1;
  std::unordered_map<FT_UInt, int> advances;
  GlyphCache glyphs;               // as upright text draws them
  std::unique_ptr<Shaper> shaper;  // made at the first text of this face that needs shaping
  // Faces for the characters this one lacks, at its size, by file and index; null for a
  // match that did not open.
  std::map<std::pair<std::string, long>, std::unique_ptr<SizedFace>> fallbacks;
  unsigned mark = 0;  // the fonts' mark when it was made
};

struct FreeTypeTextEngine::Impl {
  Impl(FontSource source, std::vector<std::string> usual_folders)
      : library(OpenLibrary()), matcher(source, std::move(usual_folders)) {}
  static FT_Library OpenLibrary() {
    FT_Library lib = nullptr;
    return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
  }
  ~Impl() {
    faces.clear();  // the sizes (and their shapers) before their faces
    files.clear();  // and those before the library they belong to
    if (library) FT_Done_FreeType(library);
  }

  struct Placed {
    SizedFace* face = nullptr;  // the text's own face or one standing in for a character
    FT_UInt glyph = 0;
    int x = 0;           // pen position on the baseline, pixels from the start of the text
    int y = 0;           // downwards from the baseline (a mark placed above its base is negative)
    std::size_t at = 0;  // the first character it draws, counted among those that take room
  };

  SizedFace* Get(const FontSpec& font);
  std::unique_ptr<SizedFace> Open(const FontSpec& font);
  // The face of `m`, opened at its first use; null for a file that is no usable face.
  FT_Face FaceOf(const FontMatch& m, bool* opened_now);
  std::unique_ptr<SizedFace> Sized(const FontSpec& font, const FontMatch& m, FT_Face raw);
  // The one layout routine: Measure and Draw both place glyphs with it.
  std::vector<Placed> Layout(const FontSpec& font, SizedFace& f, std::string_view utf8, int* width);
  // Layout for text that needs more than the face of its font, one glyph per character:
  // faces standing in for characters it lacks, shaping, right-to-left runs.
  std::vector<Placed> LayoutScripts(const FontSpec& font, SizedFace& f, const std::u32string& text,
                                    int* width);
  // The face that draws `c` where the font's face `f` has no glyph for it, at f's size; null
  // when no face has one.
  SizedFace* StandIn(const FontSpec& font, SizedFace& f, char32_t c);
  // The shaper of `f`, null without HarfBuzz.
  const Shaper* ShaperOf(SizedFace& f);
  int Advance(SizedFace& f, FT_UInt glyph);
  bool LoadOutline(SizedFace& f, FT_UInt glyph, FT_Int32 flags);
  // The synthesised bold and slant applied to the outline in the glyph slot.
  static void Shape(const SizedFace& f, FT_GlyphSlot slot);
  // The glyph as upright text draws it: kept, or loaded and rendered now and kept. False when
  // it draws nothing.
  bool Upright(SizedFace& f, FT_UInt glyph, bool aliased, GlyphView* out);
  // Renders the shaped outline in the face's glyph slot and keeps it as `glyph`; what was
  // kept, or the slot's own bitmap where it is too big to keep. False when it draws nothing
  // (kept so too).
  static bool RenderAndKeep(SizedFace& f, FT_UInt glyph, bool aliased, GlyphView* out);

  FT_Library library = nullptr;
  bool told_no_font = false;  // the user is told once, at the first font without a face
  unsigned mark = 0;          // the last MarkFonts
  FontMatcher matcher;
  FontCoverage coverage{matcher};
  ShapingLibraries shaping;  // before the faces: their shapers go first
  std::map<std::tuple<std::string, int, bool, bool>, std::unique_ptr<SizedFace>> faces;
  // Every size of a file shares its face: the face's tables and glyph slot once, not once
  // per size. Null for a file that is no usable face.
  std::map<std::pair<std::string, FT_Long>, OpenFace> files;
};

// The face of `f`, its size made the one glyphs are loaded at.
inline FT_Face Use(SizedFace& f) {
  FT_Activate_Size(f.size.get());
  return f.face;
}

}  // namespace platform::x11
