#include "platform/fake/fake_text_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/fake/bitmap_font.h"

namespace platform::fake {
namespace {

// Filled boxes of laid-out text, relative to the top-left of the text cell.
struct Box {
  int x, y, w, h;
};

// The one layout routine: Measure runs it without drawing, so the two always agree.
TextExtent Layout(const FontSpec& font, std::string_view utf8, std::vector<Box>* out) {
  const int s = FakeTextEngine::ScaleFor(font);
  const int advance = font::kAdvance * s + (font.bold ? 1 : 0);
  const std::vector<char32_t> text = DecodeUtf8(utf8);
  int pen_x = 0;
  for (char32_t c : text) {
    if (out) {
      for (int row = 0; row < font::kGlyphRows; ++row) {
        for (int col = 0; col < font::kGlyphWidth; ++col) {
          if (!font::GlyphPixel(c, col, row)) continue;
          out->push_back({pen_x + col * s, row * s, s, s});
          if (font.bold) out->push_back({pen_x + col * s + 1, row * s, s, s});
        }
      }
    }
    pen_x += advance;
  }
  if (out && pen_x > 0) {
    if (font.underline) out->push_back({0, font::kAscentRows * s, pen_x, s});
    if (font.strikeout) out->push_back({0, (font::kAscentRows / 2) * s, pen_x, s});
  }
  return {pen_x, font::kLineRows * s, font::kAscentRows * s};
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
  const gfx::Rect limit = clip.Intersect(dst.Bounds());
  if (limit.Empty() || utf8.empty()) return;
  std::vector<Box> boxes;
  const TextExtent ext = Layout(font, utf8, &boxes);
  color &= 0xFFFFFF;

  const int tenths = ((escapement_tenths % 3600) + 3600) % 3600;
  if (tenths == 0) {
    for (const Box& b : boxes) {
      const gfx::Rect r = gfx::Rect::FromSize(x + b.x, y + b.y, b.w, b.h).Intersect(limit);
      for (int py = r.top; py < r.bottom; ++py) {
        for (int px = r.left; px < r.right; ++px) dst.SetPixel(px, py, color);
      }
    }
    return;
  }

  // Rotated: lay the text out into a coverage map, then fill every destination pixel whose
  // centre maps back into a covered cell. Mapping backwards leaves no holes at odd angles.
  const int w = ext.width + 1;  // bold reaches one column past the advance
  const int h = ext.height;
  std::vector<unsigned char> cover(static_cast<std::size_t>(w) * h, 0);
  for (const Box& b : boxes) {
    for (int py = std::max(0, b.y); py < std::min(h, b.y + b.h); ++py) {
      for (int px = std::max(0, b.x); px < std::min(w, b.x + b.w); ++px) {
        cover[static_cast<std::size_t>(py) * w + px] = 1;
      }
    }
  }
  double sn = 0, cs = 1;
  SinCosTenths(tenths, sn, cs);
  // Screen y grows downwards, so a counter-clockwise turn maps the text's (tx, ty) to
  // (tx cos + ty sin, -tx sin + ty cos) around (x, y).
  double min_u = 0, max_u = 0, min_v = 0, max_v = 0;
  const double corners[4][2] = {{0, 0}, {double(w), 0}, {0, double(h)}, {double(w), double(h)}};
  for (const auto& c : corners) {
    const double u = c[0] * cs + c[1] * sn;
    const double v = -c[0] * sn + c[1] * cs;
    min_u = std::min(min_u, u);
    max_u = std::max(max_u, u);
    min_v = std::min(min_v, v);
    max_v = std::max(max_v, v);
  }
  const gfx::Rect area = gfx::Rect{x + static_cast<int>(std::floor(min_u)) - 1,
                                   y + static_cast<int>(std::floor(min_v)) - 1,
                                   x + static_cast<int>(std::ceil(max_u)) + 1,
                                   y + static_cast<int>(std::ceil(max_v)) + 1}
                             .Intersect(limit);
  for (int py = area.top; py < area.bottom; ++py) {
    for (int px = area.left; px < area.right; ++px) {
      const double u = px + 0.5 - x;
      const double v = py + 0.5 - y;
      const double tx = u * cs - v * sn;
      const double ty = u * sn + v * cs;
      if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
      const int cx = static_cast<int>(tx);
      const int cy = static_cast<int>(ty);
      if (cover[static_cast<std::size_t>(cy) * w + cx]) Plot(dst, limit, px, py, color);
    }
  }
}

std::vector<char32_t> DecodeUtf8(std::string_view utf8) {
  std::vector<char32_t> out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    int len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, c = b & 0x07, min = 0x10000;
    }
    bool ok = len > 0 && i + len <= utf8.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cb = static_cast<unsigned char>(utf8[i + k]);
      ok = (cb & 0xC0) == 0x80;
      c = (c << 6) | (cb & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are malformed too.
    ok = ok && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (ok) {
      out.push_back(c);
      i += static_cast<std::size_t>(len);
    } else {
      out.push_back(0xFFFD);
      ++i;
    }
  }
  return out;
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
