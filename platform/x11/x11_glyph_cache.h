#pragma once
// Rendered glyphs of one size of a face. Loading a glyph runs the face's hinting program and
// rendering scans its outline: both done once per glyph and render mode, not at every draw
// of every label. Holds coverage only, so one glyph serves every colour.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace platform::x11 {

// What text draws of a glyph: its bitmap and where that lies from the glyph's origin.
struct GlyphView {
  FT_Bitmap bitmap{};
  int left = 0;  // bitmap_left
  int top = 0;   // bitmap_top, upwards from the baseline
};

class GlyphCache {
 public:
  // Past either bound the cache starts afresh: a text of thousands of distinct glyphs, or of
  // huge ones, must not grow the memory without limit.
  static constexpr std::size_t kMaxGlyphs = 4096;
  static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

  // The kept glyph, null when it is not kept. Valid until the next Keep.
  const GlyphView* Find(FT_UInt glyph, bool aliased) const;
  // Keeps a copy of the bitmap `slot` has rendered (or, for a null slot, that the glyph draws
  // nothing); the copy kept, or null when the bitmap is too big to keep or not one of rows
  // running downwards, for the caller to draw from the slot itself.
  const GlyphView* Keep(FT_UInt glyph, bool aliased, const FT_GlyphSlotRec_* slot);

 private:
  struct Kept {
    std::vector<unsigned char> bytes;  // what view.bitmap.buffer points into
    GlyphView view;
  };
  static std::uint64_t Key(FT_UInt glyph, bool aliased) {
    return (static_cast<std::uint64_t>(glyph) << 1) | (aliased ? 1u : 0u);
  }
  std::unordered_map<std::uint64_t, Kept> glyphs_;
  std::size_t bytes_ = 0;
};

}  // namespace platform::x11
