#include "components/hemisphere/bevel_ring.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx/math.h"

namespace hemi {
namespace {

constexpr double kLight = 0.5773502692;  // 1/sqrt(3): light from (-1, -1, 1)

// The greys of the four mirrored pixels of one offset, remembered: neighbouring brush stamps
// overlap in all but one row or column, so most offsets come back many times.
class GreyCache {
 public:
  struct Entry {
    int a = INT_MIN;
    int b = 0;
    std::array<std::uint8_t, 4> grey{};  // right top, right bottom, left bottom, left top
  };
  Entry& Slot(int a, int b) {
    const unsigned h = static_cast<unsigned>(a) * 40503u + static_cast<unsigned>(b);
    return entries_[h % entries_.size()];
  }

 private:
  std::array<Entry, 512> entries_{};
};

struct Ring {
  gfx::Image& image;
  double cx;
  double cy;
  int brush_radius;
  bool raised;
  GreyCache& cache;
  std::vector<int>& right;  // columns of the current stamp, 2 * brush_radius + 1 of each
  std::vector<int>& left;
};

// The grey of one of the four mirrored normals of an offset: its light terms are the
// offset's, with the signs sx and sy (+1 or -1) on x and y. A sign flip is exact in every
// step, so the four share one set of divisions and products and get what dividing each
// signed offset on its own gives.
int GreyFor(double lit_z, double lit_x, double lit_y, double sx, double sy) {
  const double lit = lit_z - sx * lit_x - sy * lit_y;
  const int g = gfx::RoundToInt(128.0 * lit) + 128;
  return std::clamp(g, 0, 255);
}

void Put(const Ring& ring, int x, int y, int g) {
  ring.image.SetPixel(x, y, gfx::MakeColor(g, g, g));
}

// The greys of the four mirrored pixels of offset (a, b).
std::array<std::uint8_t, 4> GreysAt(const Ring& ring, int a, int b) {
  if (a == 0 && b == 0) {
    // No direction at the centre: the normal faces the viewer.
    const auto g =
        static_cast<std::uint8_t>(std::clamp(gfx::RoundToInt(128.0 * kLight) + 128, 0, 255));
    return {g, g, g, g};
  }
  const double rho = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b);
  const double n = std::sqrt(rho * rho + static_cast<double>(a) * a + static_cast<double>(b) * b);
  const double sign = ring.raised ? 1.0 : -1.0;
  const double lit_x = kLight * (sign * a / n);
  const double lit_y = kLight * (sign * b / n);
  const double lit_z = kLight * (rho / n);
  return {static_cast<std::uint8_t>(GreyFor(lit_z, lit_x, lit_y, 1.0, -1.0)),
          static_cast<std::uint8_t>(GreyFor(lit_z, lit_x, lit_y, 1.0, 1.0)),
          static_cast<std::uint8_t>(GreyFor(lit_z, lit_x, lit_y, -1.0, 1.0)),
          static_cast<std::uint8_t>(GreyFor(lit_z, lit_x, lit_y, -1.0, -1.0))};
}

// One ring point, written mirrored into the four quadrants at the given columns and rows.
// The grey depends only on the offset each pixel is given, so overlapping stamps of
// neighbouring trace points agree except where a half-pixel centre makes two offsets meet;
// then the write order decides.
void ShadeRingPoint(const Ring& ring, int a, int b, int right, int left, int top, int bottom) {
  GreyCache::Entry& e = ring.cache.Slot(a, b);
  if (e.a != a || e.b != b) {
    e.a = a;
    e.b = b;
    e.grey = GreysAt(ring, a, b);
  }
  Put(ring, right, top, e.grey[0]);
  Put(ring, right, bottom, e.grey[1]);
  Put(ring, left, bottom, e.grey[2]);
  Put(ring, left, top, e.grey[3]);
}

// The columns of a stamp are the same in each of its rows: they are found once per stamp.
void StampBrush(const Ring& ring, double x, double y) {
  const int a0 = gfx::RoundToInt(x);
  const int b0 = gfx::RoundToInt(y);
  const int r = ring.brush_radius;
  for (int k = 0; k <= 2 * r; ++k) {
    const int a = a0 - r + k;
    ring.right[k] = gfx::CeilToInt(ring.cx + a);
    ring.left[k] = gfx::FloorToInt(ring.cx - a);
  }
  for (int b = b0 - r; b <= b0 + r; ++b) {
    const int top = gfx::CeilToInt(ring.cy - b);
    const int bottom = gfx::FloorToInt(ring.cy + b);
    for (int k = 0; k <= 2 * r; ++k) {
      ShadeRingPoint(ring, a0 - r + k, b, ring.right[k], ring.left[k], top, bottom);
    }
  }
}

}  // namespace

void DrawBevelRing(gfx::Image& image, int x1, int y1, int x2, int y2, int width,
                   RingRelief relief) {
  const double rx = (x2 - x1 - 1) / 2.0;
  const double ry = (y2 - y1 - 1) / 2.0;
  GreyCache cache;
  const int brush_radius = gfx::CeilToInt(width / 2.0) + 1;
  std::vector<int> right(static_cast<std::size_t>(2 * brush_radius + 1));
  std::vector<int> left(right.size());
  const Ring ring{image, x1 + rx, y1 + ry, brush_radius, relief == RingRelief::kRaised,
                  cache, right,   left};
  const double rx2 = rx * rx;
  const double ry2 = ry * ry;

  // Midpoint trace of the first quadrant. Region 1 runs while x changes faster than y.
  double x = 0.0;
  double y = ry;
  double d1 = ry2 - rx2 * ry + rx2 / 4.0;
  StampBrush(ring, x, y);
  while (ry2 * (x + 1.0) < rx2 * (y - 0.5)) {
    if (d1 < 0.0) {
      d1 = d1 + ry2 * (2.0 * x + 3.0);
      x = x + 1.0;
    } else {
      d1 = d1 + ry2 * (2.0 * x + 3.0) + rx2 * (2.0 - 2.0 * y);
      x = x + 1.0;
      y = y - 1.0;
    }
    StampBrush(ring, x, y);
  }

  // Region 2 down to the horizontal axis; y drops by one every step, so it always ends.
  double d2 = ry2 * ((x + 0.5) * (x + 0.5)) + rx2 * ((y - 1.0) * (y - 1.0)) - rx2 * ry2;
  while (y > 0.0) {
    if (d2 < 0.0) {
      d2 = d2 + ry2 * (2.0 * x + 2.0) + rx2 * (3.0 - 2.0 * y);
      x = x + 1.0;
      y = y - 1.0;
    } else {
      d2 = d2 + rx2 * (3.0 - 2.0 * y);
      y = y - 1.0;
    }
    StampBrush(ring, x, y);
  }
}

}  // namespace hemi
