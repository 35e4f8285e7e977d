#include "platform/fake/fake_text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/utf8.h"
#include "platform/fake/bitmap_font.h"

namespace platform::fake {
namespace {

// Filled boxes of laid-out text, relative to the top-left of the text cell.
struct Box {
  int x, y, w, h;
};

// The one layout routine: Measure runs it without drawing, so the two always agree. Boxes
// are made only for characters that reach into [from, to) along the text, so a huge text
// costs no memory beyond the part that can be seen.
TextExtent Layout(const FontSpec& font, std::string_view utf8, std::vector<Box>* out,
                  long long from = 0, long long to = std::numeric_limits<int>::max()) {
  const int s = FakeTextEngine::ScaleFor(font);
  const int advance = font::kAdvance * s + (font.bold ? 1 : 0);
  long long pen_x = 0;
  // One U+FFFD for each broken sequence, as the X11 text engine reads its text.
  for (char32_t c : base::utf8::DecodeReplacing(utf8)) {
    if (out && pen_x < to && pen_x + advance > from) {
      for (int row = 0; row < font::kGlyphRows; ++row) {
        for (int col = 0; col < font::kGlyphWidth; ++col) {
          if (!font::GlyphPixel(c, col, row)) continue;
          const int left = static_cast<int>(pen_x) + col * s;
          out->push_back({left, row * s, s, s});
          if (font.bold) out->push_back({left + 1, row * s, s, s});
        }
      }
    }
    pen_x += advance;
  }
  if (out && pen_x > 0) {
    const int bar_from = static_cast<int>(std::max<long long>(0, from));
    const int bar_to = static_cast<int>(std::min<long long>(pen_x, to));
    if (bar_to > bar_from) {
      if (font.underline) out->push_back({bar_from, font::kAscentRows * s, bar_to - bar_from, s});
      if (font.strikeout) {
        out->push_back({bar_from, (font::kAscentRows / 2) * s, bar_to - bar_from, s});
      }
    }
  }
  const int width = static_cast<int>(std::min<long long>(pen_x, std::numeric_limits<int>::max()));
  return {width, font::kLineRows * s, font::kAscentRows * s};
}

void Plot(gfx::Image& dst, const gfx::Rect& clip, int x, int y, gfx::Color color) {
  if (clip.Contains({x, y})) dst.SetPixel(x, y, color);
}

}  // namespace

int FakeTextEngine::ScaleFor(const FontSpec& font) {
  // Heights up to 15 pixels use the cells as they are; each further 8 adds a step.
  const int h = std::abs(font.height);
  return std::clamp(h / 8, 1, 64);
}

TextExtent FakeTextEngine::Measure(const FontSpec& font, std::string_view utf8) {
  return Layout(font, utf8, nullptr);
}

void FakeTextEngine::Draw(gfx::Image& dst, const gfx::Rect& clip, int x, int y,
                          const FontSpec& font, std::string_view utf8, gfx::Color color,
                          TextRendering rendering, int escapement_tenths) {
  ++draws_;
  last_rendering_ = rendering;
  last_font_ = font;
  last_escapement_ = escapement_tenths;
  const gfx::Rect limit = clip.Intersect(dst.Bounds());
  if (limit.Empty() || utf8.empty()) return;
  color &= 0xFFFFFF;
  const int s = ScaleFor(font);
  const int line = font::kLineRows * s;
  const int advance = font::kAdvance * s + 1;

  // Only the part of the text whose distance from (x, y) lies between the clip's nearest
  // and farthest points can be seen, at any angle.
  const double ox = x, oy = y;
  const double nx = std::clamp(ox, double(limit.left), double(limit.right));
  const double ny = std::clamp(oy, double(limit.top), double(limit.bottom));
  const double nearest = std::hypot(nx - ox, ny - oy);
  double farthest = 0;
  for (const double cx : {double(limit.left), double(limit.right)}) {
    for (const double cy : {double(limit.top), double(limit.bottom)}) {
      farthest = std::max(farthest, std::hypot(cx - ox, cy - oy));
    }
  }
  const long long from = std::max(0LL, static_cast<long long>(nearest) - line - advance);
  const long long to = std::min<long long>(static_cast<long long>(farthest) + advance,
                                           std::numeric_limits<int>::max() / 2);
  if (from >= to) return;
  std::vector<Box> boxes;
  const TextExtent ext = Layout(font, utf8, &boxes, from, to);

  const int tenths = ((escapement_tenths % 3600) + 3600) % 3600;
  if (tenths == 0) {
    for (const Box& b : boxes) {
      const long long l = x + static_cast<long long>(b.x);
      const long long rr = l + b.w;
      const int cl = static_cast<int>(std::clamp<long long>(l, limit.left, limit.right));
      const int cr = static_cast<int>(std::clamp<long long>(rr, limit.left, limit.right));
      const int ct = std::clamp(y + b.y, limit.top, limit.bottom);
      const int cb = std::clamp(y + b.y + b.h, limit.top, limit.bottom);
      for (int py = ct; py < cb; ++py) {
        for (int px = cl; px < cr; ++px) dst.SetPixel(px, py, color);
      }
    }
    return;
  }

  // Rotated: lay the visible part out into a coverage map, then fill every destination
  // pixel whose centre maps back into a covered cell. Mapping backwards leaves no holes at
  // odd angles.
  const long long span_to = std::min<long long>(to, ext.width + 1LL);
  const int w = static_cast<int>(std::max<long long>(0, span_to - from));
  const int h = ext.height;
  if (w == 0 || h == 0) return;
  std::vector<unsigned char> cover(static_cast<std::size_t>(w) * h, 0);
  for (const Box& b : boxes) {
    const long long bx = b.x - from;
    for (int py = std::max(0, b.y); py < std::min(h, b.y + b.h); ++py) {
      for (long long px = std::max(0LL, bx); px < std::min<long long>(w, bx + b.w); ++px) {
        cover[static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px)] = 1;
      }
    }
  }
  double sn = 0, cs = 1;
  SinCosTenths(tenths, sn, cs);
  // Screen y grows downwards, so a counter-clockwise turn maps the text's (tx, ty) to
  // (tx cos + ty sin, -tx sin + ty cos) around (x, y). Only the turned box of the laid-out
  // part is visited.
  double min_u = 0, max_u = 0, min_v = 0, max_v = 0;
  bool first = true;
  for (const double tx : {double(from), double(span_to)}) {
    for (const double ty : {0.0, double(h)}) {
      const double u = tx * cs + ty * sn;
      const double v = -tx * sn + ty * cs;
      min_u = first ? u : std::min(min_u, u);
      max_u = first ? u : std::max(max_u, u);
      min_v = first ? v : std::min(min_v, v);
      max_v = first ? v : std::max(max_v, v);
      first = false;
    }
  }
  const int left = static_cast<int>(
      std::clamp(std::floor(ox + min_u) - 1, double(limit.left), double(limit.right)));
  const int right = static_cast<int>(
      std::clamp(std::ceil(ox + max_u) + 1, double(limit.left), double(limit.right)));
  const int top = static_cast<int>(
      std::clamp(std::floor(oy + min_v) - 1, double(limit.top), double(limit.bottom)));
  const int bottom = static_cast<int>(
      std::clamp(std::ceil(oy + max_v) + 1, double(limit.top), double(limit.bottom)));
  for (int py = top; py < bottom; ++py) {
    for (int px = left; px < right; ++px) {
      const double u = px + 0.5 - ox;
      const double v = py + 0.5 - oy;
      const double tx = u * cs - v * sn - static_cast<double>(from);
      const double ty = u * sn + v * cs;
      if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
      const auto cx = static_cast<std::size_t>(tx);
      const auto cy = static_cast<std::size_t>(ty);
      if (cover[cy * static_cast<std::size_t>(w) + cx]) Plot(dst, limit, px, py, color);
    }
  }
}

void SinCosTenths(int tenths, double& s, double& c) {
  tenths = ((tenths % 3600) + 3600) % 3600;
  // Exact values on the axes; elsewhere a series on the reduced angle.
  const int quadrant = tenths / 900;
  const int rest = tenths % 900;
  double rs = 0, rc = 1;
  if (rest != 0) {
    const bool mirror = rest > 450;
    const double a = (mirror ? 900 - rest : rest) * (3.14159265358979323846 / 1800.0);
    // |a| <= pi/4: twelve terms of each series are far below one unit in the last place.
    double term = a, sum_s = a;
    for (int k = 1; k < 12; ++k) {
      term = -term * a * a / ((2.0 * k) * (2.0 * k + 1));
      sum_s += term;
    }
    term = 1.0;
    double sum_c = 1.0;
    for (int k = 1; k < 12; ++k) {
      term = -term * a * a / ((2.0 * k - 1) * (2.0 * k));
      sum_c += term;
    }
    rs = mirror ? sum_c : sum_s;
    rc = mirror ? sum_s : sum_c;
  }
  switch (quadrant) {
    case 0:
      s = rs, c = rc;
      break;
    case 1:
      s = rc, c = -rs;
      break;
    case 2:
      s = -rs, c = -rc;
      break;
    default:
      s = -rc, c = rs;
      break;
  }
}

}  // namespace platform::fake
