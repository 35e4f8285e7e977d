// screen_check: compares screen captures for the end-to-end tests. A capture is a BMP file
// (the whole screen) or the Wine helper's pixel dump of a part of it; all coordinates are
// screen coordinates.
//
//   screen_check frame BEFORE DURING L,T,R,B WIDTH STYLE [--exclude L,T,R,B]...
//     an inverting frame of pen WIDTH and STYLE (solid, dash, dot, dashdot) stands exactly
//     on the rectangle, and nothing else changed
//   screen_check band BEFORE DURING L,T,R,B [--exclude L,T,R,B]...
//     a one-pixel inverting dash-dot band stands on the rectangle, in whatever dash pattern
//     the window system draws, and nothing else changed
//   screen_check same BEFORE AFTER [--exclude L,T,R,B]...
//     nothing changed
//   screen_check text CAPTURE L,T,R,B RENDERED.bmp BACKGROUND
//     the text inside the rectangle is the rendered text (BACKGROUND as BBGGRR hex); prints
//     its inked rectangle
//   screen_check core CAPTURE X,Y RENDERED.bmp INK
//     text over a background of many colours: every pixel the rendering covers fully (INK,
//     BBGGRR hex) shows INK in the capture, with the rendering's top-left at X,Y give or
//     take 3 pixels
//
// Exit status 0 when the check holds, 1 when it does not, 2 for bad arguments or files.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "capture.h"
#include "screen_diff.h"

namespace {

std::optional<gfx::Rect> ParseRect(const std::string& s) {
  gfx::Rect r;
  char c1 = 0, c2 = 0, c3 = 0;
  int used = 0;
  if (std::sscanf(s.c_str(), "%d%c%d%c%d%c%d%n", &r.left, &c1, &r.top, &c2, &r.right, &c3,
                  &r.bottom, &used) != 7 ||
      c1 != ',' || c2 != ',' || c3 != ',' || used != static_cast<int>(s.size())) {
    return std::nullopt;
  }
  return r;
}

std::optional<gfx::PenStyle> ParseStyle(const std::string& s) {
  if (s == "solid") return gfx::PenStyle::kSolid;
  if (s == "dash") return gfx::PenStyle::kDash;
  if (s == "dot") return gfx::PenStyle::kDot;
  if (s == "dashdot") return gfx::PenStyle::kDashDot;
  return std::nullopt;
}

gfx::Rect ToCapture(const gfx::Rect& r, const screen_check::Capture& c) {
  return r.Offset(-c.origin.x, -c.origin.y);
}

int Usage() {
  std::cerr
      << "usage: screen_check frame BEFORE DURING L,T,R,B WIDTH STYLE [--exclude L,T,R,B]...\n"
         "       screen_check same BEFORE AFTER [--exclude L,T,R,B]...\n"
         "       screen_check text CAPTURE L,T,R,B RENDERED.bmp BACKGROUND\n"
         "       screen_check core CAPTURE X,Y RENDERED.bmp INK\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::vector<gfx::Rect> excluded;
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] != "--exclude") {
      ++i;
      continue;
    }
    if (i + 1 >= args.size()) return Usage();
    const auto r = ParseRect(args[i + 1]);
    if (!r) return Usage();
    excluded.push_back(*r);
    args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
               args.begin() + static_cast<std::ptrdiff_t>(i + 2));
  }
  if (args.empty()) return Usage();
  try {
    screen_check::Verdict v;
    if (args[0] == "frame" && args.size() == 6) {
      const auto r = ParseRect(args[3]);
      const auto style = ParseStyle(args[5]);
      const int width = std::atoi(args[4].c_str());
      if (!r || !style || width < 1) return Usage();
      const auto before = screen_check::LoadCapture(args[1]);
      const auto during = screen_check::LoadCapture(args[2]);
      if (before.origin != during.origin)
        throw screen_check::CaptureError("captures of different places");
      std::vector<gfx::Rect> ex;
      for (const gfx::Rect& e : excluded) ex.push_back(ToCapture(e, before));
      const gfx::Pen pen{gfx::kBlack, width, *style, gfx::PenMode::kNot};
      v = screen_check::FrameInverted(before.image, during.image, pen, ToCapture(*r, before), ex);
    } else if (args[0] == "band" && args.size() == 4) {
      const auto r = ParseRect(args[3]);
      if (!r) return Usage();
      const auto before = screen_check::LoadCapture(args[1]);
      const auto during = screen_check::LoadCapture(args[2]);
      if (before.origin != during.origin)
        throw screen_check::CaptureError("captures of different places");
      std::vector<gfx::Rect> ex;
      for (const gfx::Rect& e : excluded) ex.push_back(ToCapture(e, before));
      v = screen_check::DashDotBandInverted(before.image, during.image, ToCapture(*r, before), ex);
    } else if (args[0] == "same" && args.size() == 3) {
      const auto before = screen_check::LoadCapture(args[1]);
      const auto after = screen_check::LoadCapture(args[2]);
      if (before.origin != after.origin)
        throw screen_check::CaptureError("captures of different places");
      std::vector<gfx::Rect> ex;
      for (const gfx::Rect& e : excluded) ex.push_back(ToCapture(e, before));
      v = screen_check::Unchanged(before.image, after.image, ex);
    } else if (args[0] == "text" && args.size() == 5) {
      const auto area = ParseRect(args[2]);
      if (!area) return Usage();
      const auto capture = screen_check::LoadCapture(args[1]);
      const auto rendered = screen_check::LoadCapture(args[3]);
      const auto bg = static_cast<gfx::Color>(std::stoul(args[4], nullptr, 16));
      gfx::Rect ink;
      v = screen_check::TextMatches(capture.image, ToCapture(*area, capture), rendered.image, bg,
                                    &ink);
      ink = ink.Offset(capture.origin.x, capture.origin.y);
      v.detail += " (screen " + std::to_string(ink.left) + "," + std::to_string(ink.top) + "," +
                  std::to_string(ink.right) + "," + std::to_string(ink.bottom) + ")";
    } else if (args[0] == "core" && args.size() == 5) {
      int x = 0, y = 0;
      char comma = 0;
      if (std::sscanf(args[2].c_str(), "%d%c%d", &x, &comma, &y) != 3 || comma != ',') {
        return Usage();
      }
      const auto capture = screen_check::LoadCapture(args[1]);
      const auto rendered = screen_check::LoadCapture(args[3]);
      const auto ink = static_cast<gfx::Color>(std::stoul(args[4], nullptr, 16));
      v = screen_check::TextCoreFound(capture.image, {x - capture.origin.x, y - capture.origin.y},
                                      rendered.image, ink);
    } else {
      return Usage();
    }
    std::cout << (v.ok ? "ok: " : "FAILED: ") << v.detail << "\n";
    return v.ok ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "screen_check: " << e.what() << "\n";
    return 2;
  }
}
