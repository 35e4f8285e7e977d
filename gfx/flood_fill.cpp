// Scan-line flood fill with an explicit stack of seeds: each seed fills the whole run of
// surface pixels around it and pushes one seed per run it touches above and below, so
// memory grows with the area's outline, never the call stack with its size.
#include <algorithm>
#include <vector>

#include "gfx/draw.h"

namespace gfx {
namespace {

struct Seed {
  int x;
  int y;
};

void PushRuns(const Color* row, int y, int x0, int x1, Color surface, std::vector<Seed>& stack) {
  int x = x0;
  while (x <= x1) {
    while (x <= x1 && row[x] != surface) ++x;
    if (x > x1) break;
    stack.push_back({x, y});
    while (x <= x1 && row[x] == surface) ++x;
  }
}

}  // namespace

void FloodFillSurface(Image& img, int x, int y, Color surface, Color fill) {
  fill &= 0xFFFFFF;
  if (img.Pixel(x, y) != surface || !img.Bounds().Contains({x, y})) return;
  // Refilling with the surface colour itself changes nothing (and would never finish).
  if (fill == surface) return;
  std::vector<Seed> stack{{x, y}};
  const int width = img.Width();
  while (!stack.empty()) {
    const Seed s = stack.back();
    stack.pop_back();
    Color* row = img.Row(s.y);
    if (row[s.x] != surface) continue;
    int l = s.x;
    int r = s.x;
    while (l > 0 && row[l - 1] == surface) --l;
    while (r + 1 < width && row[r + 1] == surface) ++r;
    std::fill(row + l, row + r + 1, fill);
    if (s.y > 0) PushRuns(img.Row(s.y - 1), s.y - 1, l, r, surface, stack);
    if (s.y + 1 < img.Height()) PushRuns(img.Row(s.y + 1), s.y + 1, l, r, surface, stack);
  }
}

}  // namespace gfx
