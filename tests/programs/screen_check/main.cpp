// screen_check: compares screen captures (BMP files) for the end-to-end tests.
//
//   screen_check frame BEFORE.bmp DURING.bmp L,T,R,B WIDTH STYLE [--exclude L,T,R,B]...
//     an inverting frame of pen WIDTH and STYLE (solid, dash, dot, dashdot) stands exactly
//     on the rectangle, nothing else changed
//   screen_check same BEFORE.bmp AFTER.bmp [--exclude L,T,R,B]...
//     nothing changed
//
// Exit status 0 when the check holds, 1 when it does not, 2 for bad arguments or files.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gfx/bmp.h"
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

gfx::Image Load(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw gfx::BmpError("cannot read " + name);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  return gfx::ReadBmp(bytes);
}

int Usage() {
  std::cerr << "usage: screen_check frame BEFORE.bmp DURING.bmp L,T,R,B WIDTH STYLE "
               "[--exclude L,T,R,B]...\n"
               "       screen_check same BEFORE.bmp AFTER.bmp [--exclude L,T,R,B]...\n";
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
      const gfx::Pen pen{gfx::kBlack, width, *style, gfx::PenMode::kNot};
      v = screen_check::FrameInverted(Load(args[1]), Load(args[2]), pen, *r, excluded);
    } else if (args[0] == "same" && args.size() == 3) {
      v = screen_check::Unchanged(Load(args[1]), Load(args[2]), excluded);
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
