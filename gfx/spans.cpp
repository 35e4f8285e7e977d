#include "gfx/internal/spans.h"

#include <algorithm>

namespace gfx::internal {

void AddClippedSpan(SpanList& spans, std::int64_t y, std::int64_t x0, std::int64_t x1,
                    const Rect& clip) {
  if (y < clip.top || y >= clip.bottom) return;
  x0 = std::max<std::int64_t>(x0, clip.left);
  x1 = std::min<std::int64_t>(x1, clip.right);
  if (x0 >= x1) return;
  spans.push_back({static_cast<int>(y), static_cast<int>(x0), static_cast<int>(x1)});
}

void Normalize(SpanList& spans) {
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  std::size_t out = 0;
  for (const Span& s : spans) {
    if (out > 0 && spans[out - 1].y == s.y && s.x0 <= spans[out - 1].x1) {
      spans[out - 1].x1 = std::max(spans[out - 1].x1, s.x1);
    } else {
      spans[out++] = s;
    }
  }
  spans.resize(out);
}

SpanList Subtract(const SpanList& a, const SpanList& b) {
  SpanList out;
  std::size_t j = 0;
  for (const Span& s : a) {
    while (j < b.size() && (b[j].y < s.y || (b[j].y == s.y && b[j].x1 <= s.x0))) ++j;
    int x = s.x0;
    for (std::size_t k = j; k < b.size() && b[k].y == s.y && b[k].x0 < s.x1; ++k) {
      if (b[k].x0 > x) out.push_back({s.y, x, b[k].x0});
      x = std::max(x, b[k].x1);
    }
    if (x < s.x1) out.push_back({s.y, x, s.x1});
  }
  return out;
}

}  // namespace gfx::internal
