// One-pixel lines. Each step along the major axis sets one pixel, so no pixel is named
// twice; the minor coordinate is the ideal line's, rounded (exact halves away from the
// start), which makes horizontal, vertical and 45-degree lines exact.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "gfx/draw.h"
#include "gfx/internal/pen_pattern.h"
#include "gfx/internal/spans.h"

namespace gfx {

SpanList LineSpans(const Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip) {
  if (pen.style == PenStyle::kClear) return {};
  constexpr std::int64_t kLimit = std::int64_t{1} << 30;
  for (const std::int64_t v : {x1, y1, x2, y2}) {
    if (v > kLimit || v < -kLimit) return {};
  }
  const Rect c = clip.Intersect(kSpanPlane);
  if (c.Empty()) return {};

  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) return {};
  const std::int64_t major_start = x_major ? x1 : y1;
  const std::int64_t minor_start = x_major ? y1 : x1;
  const int major_step = (x_major ? dx : dy) > 0 ? 1 : -1;
  const std::int64_t minor_delta = x_major ? dy : dx;
  const int minor_step = minor_delta >= 0 ? 1 : -1;
  const std::uint64_t minor_len = static_cast<std::uint64_t>(std::llabs(minor_delta));

  // Only the steps whose major coordinate falls inside the clip are visited.
  const std::int64_t clip_lo = x_major ? c.left : c.top;
  const std::int64_t clip_hi = x_major ? c.right : c.bottom;  // exclusive
  std::int64_t i_from = 0;
  std::int64_t i_to = n;  // exclusive
  if (major_step > 0) {
    i_from = std::max(i_from, clip_lo - major_start);
    i_to = std::min(i_to, clip_hi - major_start);
  } else {
    i_from = std::max(i_from, major_start - (clip_hi - 1));
    i_to = std::min(i_to, major_start - clip_lo + 1);
  }

  const internal::PenPattern pattern(pen.style);
  SpanList spans;
  for (std::int64_t i = i_from; i < i_to; ++i) {
    if (!pattern.On(i)) continue;
    // round(i * minor_len / n); both factors are below 2^31, the sum below 2^64.
    const std::uint64_t ui = static_cast<std::uint64_t>(i);
    const std::uint64_t un = static_cast<std::uint64_t>(n);
    const std::int64_t offset = static_cast<std::int64_t>((2 * ui * minor_len + un) / (2 * un));
    const std::int64_t major = major_start + major_step * i;
    const std::int64_t minor = minor_start + minor_step * offset;
    const std::int64_t x = x_major ? major : minor;
    const std::int64_t y = x_major ? minor : major;
    internal::AddClippedSpan(spans, y, x, x + 1, c);
  }
  internal::Normalize(spans);
  return spans;
}

SpanList LineSpans(const Pen& pen, int x1, int y1, int x2, int y2) {
  return LineSpans(pen, x1, y1, x2, y2, kSpanPlane);
}

}  // namespace gfx
