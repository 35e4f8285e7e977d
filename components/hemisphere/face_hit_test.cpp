#include "components/hemisphere/face_hit_test.h"

namespace hemi {

bool IsOnFace(int x, int y, int width, int height, int bevel_width, THemisphereBevel outer,
              THemisphereBevel inner) {
  const double cx = width / 2.0;
  const double cy = height / 2.0;
  int k = 0;
  if (outer != hbNone) k += bevel_width;
  if (inner != hbNone) k += bevel_width;
  const double ax = cx - k;
  const double ay = cy - k;
  // A face shrunk to nothing along one axis has no inside: every point is off it.
  if (ax == 0.0 || ay == 0.0) return false;
  const double dx = (x - cx) / ax;
  const double dy = (y - cy) / ay;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace hemi
