#include "toolkit/graphics/canvas_clip.h"

#include <algorithm>

namespace tk::detail {

gfx::SpanList TranslateAndClip(const gfx::SpanList& spans, int dx, int dy, const gfx::Rect& clip) {
  gfx::SpanList out;
  out.reserve(spans.size());
  for (const gfx::Span& s : spans) {
    const int y = s.y + dy;
    if (y < clip.top || y >= clip.bottom) continue;
    const int x0 = std::max(s.x0 + dx, clip.left);
    const int x1 = std::min(s.x1 + dx, clip.right);
    if (x0 < x1) out.push_back({y, x0, x1});
  }
  return out;
}

gfx::Rect SpanBounds(const gfx::SpanList& spans) {
  gfx::Rect r;
  for (const gfx::Span& s : spans) r = r.Union({s.x0, s.y, s.x1, s.y + 1});
  return r;
}

gfx::Rect ClippedBlt(gfx::Image& dst, const gfx::Rect& clip, int dx, int dy, int w, int h,
                     const gfx::Image& src, int sx, int sy, gfx::Rop rop, gfx::MonoColors mono) {
  if (w <= 0 || h <= 0) return {};
  // Limit the destination to the clip and to the part the source can supply.
  const gfx::Rect wanted = gfx::Rect::FromSize(dx, dy, w, h);
  const gfx::Rect from_src =
      gfx::Rect::FromSize(sx, sy, w, h).Intersect(src.Bounds()).Offset(dx - sx, dy - sy);
  const gfx::Rect r = wanted.Intersect(clip).Intersect(dst.Bounds()).Intersect(from_src);
  if (r.Empty()) return {};
  const int ssx = sx + (r.left - dx);
  const int ssy = sy + (r.top - dy);
  if (&dst == &src) {
    gfx::Image block(r.Width(), r.Height());
    block.SetMonochrome(src.Monochrome());
    gfx::BitBlt(block, 0, 0, r.Width(), r.Height(), src, ssx, ssy, gfx::Rop::kSrcCopy);
    gfx::BitBlt(dst, r.left, r.top, r.Width(), r.Height(), block, 0, 0, rop, mono);
  } else {
    gfx::BitBlt(dst, r.left, r.top, r.Width(), r.Height(), src, ssx, ssy, rop, mono);
  }
  return r;
}

}  // namespace tk::detail
