#include "components/hemisphere/render_face.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "gfx/math.h"

namespace hemi {
namespace {

constexpr double kLight = 0.5773502692;  // 1/sqrt(3): light from (-1, -1, 1)

inline int ShadeChannel(int t, double s) {
  // Summed wide: a shade past the int range (an attenuation without bound) saturates at the
  // brightest or darkest channel instead of wrapping round.
  const long long v = static_cast<long long>(t) + gfx::RoundToInt(t * s);
  return static_cast<int>(std::clamp<long long>(v, 0, 255));
}

// Below this |s|, t * s lies within the int range for every channel value t (0 ... 255), so
// the channels of a pixel are converted without a range check each.
constexpr double kDirectShade = 8388608.0;
// A channel moved by its rounded shade term d, which lies within +/-255 * kDirectShade.
inline int ShadeByTerm(int t, int d) {
  return std::clamp(t + d, 0, 255);
}

// Finds the glyph colour at cell coordinates (gx, gy); false where the face shows.
bool GlyphColorAt(const FaceContext& face, int gx, int gy, gfx::Color& out) {
  const HemisphereLook& look = face.look;
  if (gx < 0 || gx >= face.gw || gy < 0 || gy >= face.gh) return false;
  // Columns past the strip's right edge read as all bits set and so count as glyph pixels.
  const gfx::Color gc = look.glyph->Pixel(face.gx0 + gx, gy);
  if (look.glyph_transparent && gc == face.transparent) return false;
  out = gc;
  return true;
}

// The cell column (row) of a mapped glyph for an angle from Atan2: the angle runs from 0 at
// the left (top) rim to pi at the right (bottom) rim, so the cell is stretched over the
// dome; beyond the rim (w < 0) it is negative.
int MappedCell(double angle, int cells) {
  return gfx::FloorToInt(angle * (cells - 1) / std::numbers::pi);
}

}  // namespace

FaceContext MakeFaceContext(const HemisphereLook& look, const gfx::Image& face_disk,
                            gfx::Image& raised, gfx::Image& pressed, gfx::Image& mask) {
  FaceContext face{look, face_disk, raised, pressed, mask};
  face.hx = look.width / 2.0;
  face.hy = look.height / 2.0;
  if (look.glyph) face.transparent = look.glyph->Pixel(0, look.glyph->Height() - 1);
  if (look.glyph_valid && look.glyph) {
    const int width = look.glyph->Width();
    face.gh = look.glyph->Height();
    if (look.num_glyphs == 1) {
      face.gw = width;
      face.gx0 = 0;
    } else if (look.num_glyphs != 0) {
      face.gw = width / look.num_glyphs;
      face.gx0 = (look.glyph_index - 1) * face.gw;
    }
    // NumGlyphs 0 comes from a strip of width 0, which has no cell to show: gw stays 0.
    face.has_cell = face.gw > 0 && face.gh > 0;
  }
  return face;
}

namespace {

// The light term of a pixel, from kLight times its u, v and w ((u, v) its direction from the
// centre scaled by the half sizes, v positive downwards; w the dome height). The four
// mirrored pixels of one (i, j) differ only in the signs of u and v, and a sign flip is
// exact, so the products are made once for the four.
inline double LightTerm(double lit_u, double lit_v, double lit_w, double atten) {
  return (-lit_u - lit_v + lit_w) * atten;
}

// Colours pixel (x, y) of both work images, or opens it in the mask. s is the pixel's light
// term, (gx, gy) where the pixel falls in the glyph cell (read only when there is one). A
// pixel outside the images has nothing to write, so it is passed over whole.
inline void ShadeFacePixel(const FaceContext& face, int x, int y, double s, int gx, int gy) {
  if (static_cast<unsigned>(x) >= static_cast<unsigned>(face.raised.Width()) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(face.raised.Height())) {
    return;
  }
  const HemisphereLook& look = face.look;
  gfx::Color gc = 0;
  const bool glyph_pixel = face.has_cell && GlyphColorAt(face, gx, gy, gc);

  int r = look.face_red;
  int g = look.face_green;
  int b = look.face_blue;
  if (glyph_pixel) {
    r = gfx::RedOf(gc);
    g = gfx::GreenOf(gc);
    b = gfx::BlueOf(gc);
  } else if (look.face_transparent) {
    // The plain face lets the background through; the rings' bands stay closed because
    // the face disk is white there.
    if (face.face_disk.Row(y)[x] != gfx::kWhite) face.mask.Row(y)[x] = gfx::kWhite;
    return;
  }

  const bool shaded = glyph_pixel ? look.glyph_shaded : look.face_shaded;
  if (!shaded) {
    const gfx::Color c = gfx::MakeColor(r, g, b);
    face.raised.Row(y)[x] = c;
    face.pressed.Row(y)[x] = c;
    return;
  }
  if (std::fabs(s) < kDirectShade) {
    // t * -s is -(t * s) exactly and rounding halves to even is symmetric, so the pressed
    // channel's rounded term is the raised one's negated.
    const int dr = gfx::RoundToIntInRange(r * s);
    const int dg = gfx::RoundToIntInRange(g * s);
    const int db = gfx::RoundToIntInRange(b * s);
    face.raised.Row(y)[x] =
        gfx::MakeColor(ShadeByTerm(r, dr), ShadeByTerm(g, dg), ShadeByTerm(b, db));
    face.pressed.Row(y)[x] =
        gfx::MakeColor(ShadeByTerm(r, -dr), ShadeByTerm(g, -dg), ShadeByTerm(b, -db));
    return;
  }
  face.raised.Row(y)[x] =
      gfx::MakeColor(ShadeChannel(r, s), ShadeChannel(g, s), ShadeChannel(b, s));
  face.pressed.Row(y)[x] =
      gfx::MakeColor(ShadeChannel(r, -s), ShadeChannel(g, -s), ShadeChannel(b, -s));
}

// Angle pairs of a mapped glyph, each computed once. Where the face is as high as wide, u and
// v of one index are the same number and w is symmetric in them, so the pair that gives the
// rows at (i, j) is the one that gives the columns at (j, i): about half the pairs of a round
// face are found in the table. Faces beyond kMaxSide columns compute every pair.
class AnglePairs {
 public:
  static constexpr int kMaxSide = 512;
  explicit AnglePairs(int side)
      : side_(side),
        pairs_(static_cast<std::size_t>(side) * side),
        known_(static_cast<std::size_t>(side) * side, 0) {}
  // The pair Atan2Mirrored(w, x) stored for (first, second).
  const gfx::AnglePair& Get(int first, int second, double w, double x) {
    const std::size_t k = static_cast<std::size_t>(first) * side_ + second;
    if (!known_[k]) {
      pairs_[k] = gfx::Atan2Mirrored(w, x);
      known_[k] = 1;
    }
    return pairs_[k];
  }

 private:
  int side_;
  std::vector<gfx::AnglePair> pairs_;
  std::vector<unsigned char> known_;
};

}  // namespace

void RenderFace(const HemisphereLook& look, int bevel_count, const gfx::Image& face_disk,
                gfx::Image& raised, gfx::Image& pressed, gfx::Image& mask) {
  const FaceContext face = MakeFaceContext(look, face_disk, raised, pressed, mask);
  const int fw = look.width - look.bevel_width * bevel_count;
  const int fh = look.height - look.bevel_width * bevel_count;
  const int rows = gfx::FloorToInt(fh / 2.0);
  const bool mapped = look.glyph_mapped;
  // Indices run to the widest row's m and to `rows`.
  const int side = std::max(gfx::CeilToInt(fw / 2.0), rows) + 1;
  std::optional<AnglePairs> shared;
  if (mapped && face.has_cell && look.width == look.height && side <= AnglePairs::kMaxSide) {
    shared.emplace(side);
  }
  for (int j = 0; j <= rows; ++j) {
    const double v = j / face.hy;
    const int m = gfx::CeilToInt(std::sqrt(1.0 - v * v) * fw / 2.0);
    if (m <= 1) continue;  // rows that are one pixel wide or less are left to the rings
    const int y_top = gfx::FloorToInt(face.hy - j);
    const int y_bottom = gfx::CeilToInt(face.hy + j);
    // Flat glyph rows; the columns follow per pixel.
    const int gy_top_flat = gfx::FloorToInt(face.gh / 2.0 + y_top - face.hy);
    const int gy_bottom_flat = gfx::FloorToInt(face.gh / 2.0 + y_bottom - face.hy);
    for (int i = 0; i <= m; ++i) {
      const double u = i / face.hx;
      const double w = 1.0 - std::sqrt(u * u + v * v);
      const int x_left = gfx::FloorToInt(face.hx - i);
      const int x_right = gfx::CeilToInt(face.hx + i);
      // Cell coordinates: the right pixels (u) and the left ones (-u) share one reduction of
      // the angle, as do the top (-v) and bottom (v) rows.
      int gx_right = 0, gx_left = 0, gy_top = gy_top_flat, gy_bottom = gy_bottom_flat;
      if (face.has_cell) {
        if (mapped) {
          const gfx::AnglePair across = shared ? shared->Get(i, j, w, u) : gfx::Atan2Mirrored(w, u);
          gx_right = MappedCell(across.at_minus_x, face.gw);
          gx_left = MappedCell(across.at_x, face.gw);
          const gfx::AnglePair down = shared ? shared->Get(j, i, w, v) : gfx::Atan2Mirrored(w, v);
          gy_top = MappedCell(down.at_x, face.gh);
          gy_bottom = MappedCell(down.at_minus_x, face.gh);
        } else {
          gx_right = gfx::FloorToInt(face.gw / 2.0 + x_right - face.hx);
          gx_left = gfx::FloorToInt(face.gw / 2.0 + x_left - face.hx);
        }
      }
      const double lu = kLight * u;
      const double lv = kLight * v;
      const double lw = kLight * w;
      const double atten = look.atten_control;
      ShadeFacePixel(face, x_right, y_top, LightTerm(lu, -lv, lw, atten), gx_right, gy_top);
      ShadeFacePixel(face, x_right, y_bottom, LightTerm(lu, lv, lw, atten), gx_right, gy_bottom);
      ShadeFacePixel(face, x_left, y_bottom, LightTerm(-lu, lv, lw, atten), gx_left, gy_bottom);
      ShadeFacePixel(face, x_left, y_top, LightTerm(-lu, -lv, lw, atten), gx_left, gy_top);
    }
  }
}

}  // namespace hemi
