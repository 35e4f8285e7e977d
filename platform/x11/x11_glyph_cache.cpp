#include "platform/x11/x11_glyph_cache.h"

namespace platform::x11 {

const GlyphView* GlyphCache::Find(FT_UInt glyph, bool aliased) const {
  auto it = glyphs_.find(Key(glyph, aliased));
  return it == glyphs_.end() ? nullptr : &it->second.view;
}

const GlyphView* GlyphCache::Keep(FT_UInt glyph, bool aliased, const FT_GlyphSlotRec_* slot) {
  std::size_t size = 0;
  if (slot) {
    const FT_Bitmap& bm = slot->bitmap;
    // A negative pitch stores the rows bottom first: not what the blit reads.
    if (bm.pitch < 0 || (bm.rows > 0 && !bm.buffer)) return nullptr;
    size = static_cast<std::size_t>(bm.pitch) * bm.rows;
  }
  if (size > kMaxBytes) return nullptr;
  if (glyphs_.size() >= kMaxGlyphs || bytes_ + size > kMaxBytes) {
    glyphs_.clear();
    bytes_ = 0;
  }
  Kept& k = glyphs_[Key(glyph, aliased)];
  bytes_ -= k.bytes.size();  // kept before: replaced
  k.view = GlyphView{};
  k.bytes.clear();
  if (slot) {
    k.view.bitmap = slot->bitmap;
    k.view.left = slot->bitmap_left;
    k.view.top = slot->bitmap_top;
    k.bytes.assign(slot->bitmap.buffer, slot->bitmap.buffer + size);
  }
  k.view.bitmap.buffer = k.bytes.empty() ? nullptr : k.bytes.data();
  bytes_ += size;
  return &k.view;
}

}  // namespace platform::x11
