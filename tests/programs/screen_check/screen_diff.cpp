#include "screen_diff.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

namespace screen_check {
namespace {

bool Excluded(const std::vector<gfx::Rect>& excluded, int x, int y) {
  for (const gfx::Rect& e : excluded) {
    if (e.Contains({x, y})) return true;
  }
  return false;
}

std::string Hex(gfx::Color c) {
  std::ostringstream s;
  s << "0x" << std::hex << c;
  return s.str();
}

std::string Where(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

Verdict SizeMismatch(const gfx::Image& a, const gfx::Image& b) {
  return {false, "captures differ in size: " + std::to_string(a.Width()) + "x" +
                     std::to_string(a.Height()) + " and " + std::to_string(b.Width()) + "x" +
                     std::to_string(b.Height())};
}

}  // namespace

Verdict FrameInverted(const gfx::Image& before, const gfx::Image& during, const gfx::Pen& pen,
                      const gfx::Rect& r, const std::vector<gfx::Rect>& excluded) {
  if (before.Width() != during.Width() || before.Height() != during.Height()) {
    return SizeMismatch(before, during);
  }
  // Which pixels the frame covers, as a mask of the capture's size.
  gfx::Image covered(before.Width(), before.Height());
  covered.Fill(gfx::kBlack);
  gfx::ApplySpans(covered, gfx::RectangleFrameSpans(pen, r.left, r.top, r.right, r.bottom),
                  gfx::kWhite, gfx::PenMode::kCopy);

  std::int64_t inverted = 0, wrong_inside = 0, wrong_outside = 0;
  std::string first;
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      if (Excluded(excluded, x, y)) continue;
      const gfx::Color b = before.Pixel(x, y) & 0xFFFFFF, d = during.Pixel(x, y) & 0xFFFFFF;
      if (covered.Pixel(x, y) == gfx::kWhite) {
        if (d == (~b & 0xFFFFFF)) {
          ++inverted;
        } else {
          if (first.empty()) {
            first =
                "frame pixel " + Where(x, y) + " is " + Hex(d) + ", not the inverse of " + Hex(b);
          }
          ++wrong_inside;
        }
      } else if (d != b) {
        if (first.empty()) {
          first =
              "pixel " + Where(x, y) + " off the frame changed from " + Hex(b) + " to " + Hex(d);
        }
        ++wrong_outside;
      }
    }
  }
  std::ostringstream s;
  s << inverted << " frame pixels inverted, " << wrong_inside << " frame pixels not inverted, "
    << wrong_outside << " other pixels changed";
  if (!first.empty()) s << "; first: " << first;
  return {inverted > 0 && wrong_inside == 0 && wrong_outside == 0, s.str()};
}

Verdict DashDotBandInverted(const gfx::Image& before, const gfx::Image& during, const gfx::Rect& r,
                            const std::vector<gfx::Rect>& excluded) {
  if (before.Width() != during.Width() || before.Height() != during.Height()) {
    return SizeMismatch(before, during);
  }
  const gfx::Pen solid{gfx::kBlack, 1, gfx::PenStyle::kSolid, gfx::PenMode::kNot};
  gfx::Image outline(before.Width(), before.Height());
  outline.Fill(gfx::kBlack);
  gfx::ApplySpans(outline, gfx::RectangleFrameSpans(solid, r.left, r.top, r.right, r.bottom),
                  gfx::kWhite, gfx::PenMode::kCopy);
  auto inverted = [&](int x, int y) {
    return (during.Pixel(x, y) & 0xFFFFFF) == (~before.Pixel(x, y) & 0xFFFFFF);
  };
  std::int64_t on = 0, bad = 0;
  std::string first;
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      if (Excluded(excluded, x, y)) continue;
      const bool changed = (during.Pixel(x, y) & 0xFFFFFF) != (before.Pixel(x, y) & 0xFFFFFF);
      if (!changed) continue;
      if (outline.Pixel(x, y) == gfx::kWhite && inverted(x, y)) {
        ++on;
      } else {
        if (first.empty()) first = "pixel " + Where(x, y) + " changed off the band or not inverted";
        ++bad;
      }
    }
  }
  // Runs along each side, corners left out (where two sides meet, patterns restart).
  const int x0 = std::min(r.left, r.right), x1 = std::max(r.left, r.right) - 1;
  const int y0 = std::min(r.top, r.bottom), y1 = std::max(r.top, r.bottom) - 1;
  struct Side {
    const char* name;
    std::vector<bool> px;
  };
  std::vector<Side> sides{{"top", {}}, {"bottom", {}}, {"left", {}}, {"right", {}}};
  for (int x = x0 + 1; x < x1; ++x) {
    sides[0].px.push_back(inverted(x, y0));
    sides[1].px.push_back(inverted(x, y1));
  }
  for (int y = y0 + 1; y < y1; ++y) {
    sides[2].px.push_back(inverted(x0, y));
    sides[3].px.push_back(inverted(x1, y));
  }
  std::string style_fault;
  for (const Side& side : sides) {
    const auto gaps = std::count(side.px.begin(), side.px.end(), false);
    if (gaps == 0 || gaps == static_cast<std::ptrdiff_t>(side.px.size())) {
      style_fault = std::string("the ") + side.name + " side is not dashed";
      break;
    }
  }
  // Lengths of the dashes along the top that start and end inside it.
  std::vector<int> lengths;
  int run = 0;
  bool started = false;
  for (bool p : sides[0].px) {
    if (p) {
      ++run;
    } else {
      if (run > 0 && started) lengths.push_back(run);
      run = 0;
      started = true;
    }
  }
  std::sort(lengths.begin(), lengths.end());
  lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
  if (style_fault.empty() && lengths.size() < 2)
    style_fault = "the dashes along the top are all of one length";
  std::ostringstream s;
  s << on << " band pixels inverted, " << bad
    << " other pixels changed; dash lengths along the top:";
  for (int l : lengths) s << " " << l;
  if (!first.empty()) s << "; first: " << first;
  if (!style_fault.empty()) s << "; " << style_fault;
  return {on > 0 && bad == 0 && style_fault.empty(), s.str()};
}

Verdict Unchanged(const gfx::Image& before, const gfx::Image& after,
                  const std::vector<gfx::Rect>& excluded) {
  if (before.Width() != after.Width() || before.Height() != after.Height()) {
    return SizeMismatch(before, after);
  }
  std::int64_t changed = 0;
  std::string first;
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      if (Excluded(excluded, x, y)) continue;
      const gfx::Color b = before.Pixel(x, y) & 0xFFFFFF, a = after.Pixel(x, y) & 0xFFFFFF;
      if (a != b) {
        if (first.empty()) first = Where(x, y) + " was " + Hex(b) + ", is " + Hex(a);
        ++changed;
      }
    }
  }
  std::ostringstream s;
  s << changed << " pixels changed";
  if (!first.empty()) s << "; first: " << first;
  return {changed == 0, s.str()};
}

gfx::Rect InkBounds(const gfx::Image& img, const gfx::Rect& area, gfx::Color background) {
  const gfx::Rect a = area.Intersect(img.Bounds());
  gfx::Rect ink;
  bool any = false;
  for (int y = a.top; y < a.bottom; ++y) {
    for (int x = a.left; x < a.right; ++x) {
      if ((img.Pixel(x, y) & 0xFFFFFF) == (background & 0xFFFFFF)) continue;
      if (!any) {
        ink = {x, y, x + 1, y + 1};
        any = true;
      } else {
        ink = ink.Union({x, y, x + 1, y + 1});
      }
    }
  }
  return ink;
}

Verdict TextMatches(const gfx::Image& capture, const gfx::Rect& area, const gfx::Image& rendered,
                    gfx::Color background, gfx::Rect* ink) {
  const gfx::Rect got = InkBounds(capture, area, background);
  const gfx::Rect want = InkBounds(rendered, rendered.Bounds(), background);
  if (ink) *ink = got;
  auto text = [](const gfx::Rect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
  };
  if (want.Empty()) return {false, "the rendered text has no ink"};
  if (got.Width() != want.Width() || got.Height() != want.Height()) {
    return {false, "ink " + text(got) + " is not the size of the rendered text's " +
                       std::to_string(want.Width()) + "x" + std::to_string(want.Height())};
  }
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      const gfx::Color c = capture.Pixel(got.left + x, got.top + y) & 0xFFFFFF;
      const gfx::Color r = rendered.Pixel(want.left + x, want.top + y) & 0xFFFFFF;
      if (c != r) {
        return {false, "ink " + text(got) + " differs from the rendered text at (" +
                           std::to_string(got.left + x) + ", " + std::to_string(got.top + y) +
                           "): " + Hex(c) + " against " + Hex(r)};
      }
    }
  }
  return {true, "ink " + text(got) + " is the rendered text"};
}

Verdict TextCoreFound(const gfx::Image& capture, gfx::Point at, const gfx::Image& rendered,
                      gfx::Color ink_colour, int slack) {
  std::vector<gfx::Point> core;
  for (int y = 0; y < rendered.Height(); ++y) {
    for (int x = 0; x < rendered.Width(); ++x) {
      if ((rendered.Pixel(x, y) & 0xFFFFFF) == (ink_colour & 0xFFFFFF)) core.push_back({x, y});
    }
  }
  if (core.empty()) return {false, "the rendered text has no fully covered pixel"};
  for (int dy = -slack; dy <= slack; ++dy) {
    for (int dx = -slack; dx <= slack; ++dx) {
      const bool all = std::all_of(core.begin(), core.end(), [&](gfx::Point p) {
        return (capture.Pixel(at.x + dx + p.x, at.y + dy + p.y) & 0xFFFFFF) ==
               (ink_colour & 0xFFFFFF);
      });
      if (all) {
        return {true, std::to_string(core.size()) + " core pixels found at " +
                          std::to_string(at.x + dx) + "," + std::to_string(at.y + dy)};
      }
    }
  }
  return {false, "the text's " + std::to_string(core.size()) + " core pixels are not near " +
                     std::to_string(at.x) + "," + std::to_string(at.y)};
}

}  // namespace screen_check
