#include <algorithm>
#include <cstdint>

#include "gfx/raster_ops.h"

namespace gfx {
namespace {

// Source index of destination index i (0-based) when n destination pixels show m source
// pixels: the source pixel under the destination pixel's centre.
std::int64_t SourceIndex(std::int64_t i, std::int64_t n, std::int64_t m) {
  return ((2 * i + 1) * m) / (2 * n);
}

}  // namespace

void StretchBlt(Image& dst, const Rect& dst_rect, const Image& src, const Rect& src_rect) {
  if (dst_rect.Empty() || src_rect.Empty()) return;
  const std::int64_t dw = std::int64_t{dst_rect.right} - dst_rect.left;
  const std::int64_t dh = std::int64_t{dst_rect.bottom} - dst_rect.top;
  const std::int64_t sw = std::int64_t{src_rect.right} - src_rect.left;
  const std::int64_t sh = std::int64_t{src_rect.bottom} - src_rect.top;
  // Beyond this extent the index arithmetic could overflow; no real stretch comes near it.
  constexpr std::int64_t kMaxExtent = std::int64_t{1} << 30;
  if (dw > kMaxExtent || dh > kMaxExtent || sw > kMaxExtent || sh > kMaxExtent) return;
  const Rect visible = dst_rect.Intersect(dst.Bounds());
  if (visible.Empty()) return;
  // A stretch onto itself must read the source as it was.
  const Image copy = &dst == &src ? src : Image();
  const Image& from = &dst == &src ? copy : src;
  for (int y = visible.top; y < visible.bottom; ++y) {
    const std::int64_t fy = src_rect.top + SourceIndex(y - std::int64_t{dst_rect.top}, dh, sh);
    if (fy < 0 || fy >= from.Height()) continue;
    const Color* in = from.Row(static_cast<int>(fy));
    Color* out = dst.Row(y);
    for (int x = visible.left; x < visible.right; ++x) {
      const std::int64_t fx = src_rect.left + SourceIndex(x - std::int64_t{dst_rect.left}, dw, sw);
      // Destination pixels whose source lies outside the source image stay as they were.
      if (fx < 0 || fx >= from.Width()) continue;
      out[x] = in[fx] & 0xFFFFFF;
    }
  }
}

}  // namespace gfx
