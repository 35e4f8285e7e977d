#include "components/hemisphere/bevel_ring.h"

#include <algorithm>
#include <cmath>

#include "gfx/math.h"

namespace hemi {
namespace {

constexpr double kLight = 0.5773502692;  // 1/sqrt(3): light from (-1, -1, 1)

struct Ring {
  gfx::Image& image;
  double cx;
  double cy;
  int brush_radius;
  bool raised;
};

int GreyFor(const Ring& ring, int dx, int dy, double rho, double n) {
  const double sign = ring.raised ? 1.0 : -1.0;
  const double nx = sign * dx / n;
  const double ny = sign * dy / n;
  const double nz = rho / n;
  const double lit = kLight * nz - kLight * nx - kLight * ny;
  const int g = gfx::RoundToInt(128.0 * lit) + 128;
  return std::clamp(g, 0, 255);
}

void Put(const Ring& ring, int x, int y, int g) {
  ring.image.SetPixel(x, y, gfx::MakeColor(g, g, g));
}

// One ring point, written mirrored into the four quadrants. The grey depends only on the
// offset each pixel is given, so overlapping stamps of neighbouring trace points agree
// except where a half-pixel centre makes two offsets meet; then the write order decides.
void ShadeRingPoint(const Ring& ring, int a, int b) {
  const int right = gfx::CeilToInt(ring.cx + a);
  const int left = gfx::FloorToInt(ring.cx - a);
  const int top = gfx::CeilToInt(ring.cy - b);
  const int bottom = gfx::FloorToInt(ring.cy + b);
  if (a == 0 && b == 0) {
    // No direction at the centre: the normal faces the viewer.
    const int g = std::clamp(gfx::RoundToInt(128.0 * kLight) + 128, 0, 255);
    Put(ring, right, top, g);
    Put(ring, right, bottom, g);
    Put(ring, left, bottom, g);
    Put(ring, left, top, g);
    return;
  }
  const double rho = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b);
  const double n = std::sqrt(rho * rho + static_cast<double>(a) * a + static_cast<double>(b) * b);
  Put(ring, right, top, GreyFor(ring, a, -b, rho, n));
  Put(ring, right, bottom, GreyFor(ring, a, b, rho, n));
  Put(ring, left, bottom, GreyFor(ring, -a, b, rho, n));
  Put(ring, left, top, GreyFor(ring, -a, -b, rho, n));
}

void StampBrush(const Ring& ring, double x, double y) {
  const int a0 = gfx::RoundToInt(x);
  const int b0 = gfx::RoundToInt(y);
  const int r = ring.brush_radius;
  for (int b = b0 - r; b <= b0 + r; ++b) {
    for (int a = a0 - r; a <= a0 + r; ++a) ShadeRingPoint(ring, a, b);
  }
}

}  // namespace

void DrawBevelRing(gfx::Image& image, int x1, int y1, int x2, int y2, int width,
                   RingRelief relief) {
  const double rx = (x2 - x1 - 1) / 2.0;
  const double ry = (y2 - y1 - 1) / 2.0;
  const Ring ring{image, x1 + rx, y1 + ry, gfx::CeilToInt(width / 2.0) + 1,
                  relief == RingRelief::kRaised};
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
