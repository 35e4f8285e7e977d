// Brennik's Info dialog on Xvfb with openbox: the caption strip moves, the band and the
// corners fade from a light accent colour to black, the slanted names stand around OK, the
// process stays well under one core while the dialog is open and uses none after the close.
#include <unistd.h>

#include <cstdlib>
#include <set>

#include <fstream>
#include <sstream>
#include <string>

#include "program_e2e.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::RunTool;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

// Processor time of a process in clock ticks (user and system).
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold blanks.
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

gfx::Color At(const gfx::Image& shot, gfx::Point p) {
  return shot.Pixel(p.x, p.y) & 0xFFFFFF;
}
int Channel(gfx::Color c, int i) {
  return static_cast<int>((c >> (8 * i)) & 0xFF);
}
bool Light(gfx::Color c) {
  return Channel(c, 0) >= 128 && Channel(c, 1) >= 128 && Channel(c, 2) >= 128;
}
int Sum(gfx::Color c) {
  return Channel(c, 0) + Channel(c, 1) + Channel(c, 2);
}

class InfoOnX11 : public testing::Test {
 protected:
  InfoOnX11() : server_(WindowManager::kOpenbox), brennik_({KEST_BRENNIK}) {}

  // Opens the dialog from the window menu (a right click on the bare form, then "Info").
  // Returns its client rectangle.
  gfx::Rect OpenInfo() {
    const unsigned long form = WaitForWindow("Kalvoro");
    EXPECT_NE(form, 0u) << "Brennik's window did not come up";
    Settle(500ms);
    const gfx::Rect client = ClientRect(form);
    RunTool({"xdotool", "mousemove", std::to_string(client.left + 2),
             std::to_string(client.top + 2), "click", "3"});
    Settle(300ms);
    user_.Keys({"i"});
    const unsigned long info = WaitForWindow("Info");
    EXPECT_NE(info, 0u) << "the Info dialog did not come up";
    // The calibration (half a second) and the growing show, then the start.
    Settle(1500ms);
    return ClientRect(info);
  }

  XServer server_;
  ChildProcess brennik_;
  User user_;
  const ScratchDir dir_;
};

TEST_F(InfoOnX11, TheDialogShowsTheMovingStripGradientsAndNames) {
  const gfx::Rect d = OpenInfo();
  ASSERT_EQ(d.Width(), 564);
  ASSERT_EQ(d.Height(), 467);
  auto at = [&](int x, int y) { return gfx::Point{d.left + x, d.top + y}; };

  const gfx::Image first = CaptureScreen(dir_ + "info-1.bmp");
  Settle(300ms);
  const gfx::Image second = CaptureScreen(dir_ + "info-2.bmp");
  int strip_changed = 0;
  for (int y = 2; y < 29; ++y) {
    for (int x = 34; x < 563; ++x) strip_changed += At(first, at(x, y)) != At(second, at(x, y));
  }
  EXPECT_GT(strip_changed, 100) << "the text does not move (captures in " << dir_ << ")";
  // No fringes: every strip pixel is its column's picture colour (the picture is graded
  // across; its top row lies above the glyphs) or the one text colour.
  std::set<gfx::Color> text_colours;
  for (int x = 34; x < 563; ++x) {
    const gfx::Color picture = At(first, at(x, 2));
    for (int y = 3; y < 29; ++y) {
      if (At(first, at(x, y)) != picture) text_colours.insert(At(first, at(x, y)));
    }
  }
  EXPECT_EQ(text_colours.size(), 1u) << "the text shows fringes, or no text is in view";

  // The rest of the dialog holds still: only the strip (and the memory figures) change.
  int elsewhere = 0;
  for (int y = 300; y < 467; ++y) {
    for (int x = 0; x < 564; ++x) elsewhere += At(first, at(x, y)) != At(second, at(x, y));
  }
  EXPECT_EQ(elsewhere, 0);

  // The band's first row is the light accent colour; it darkens row by row toward black.
  const gfx::Color accent = At(first, at(20, 174));
  EXPECT_TRUE(Light(accent)) << std::hex << accent;
  EXPECT_GT(Sum(accent), Sum(At(first, at(330, 250))));
  EXPECT_GT(Sum(At(first, at(330, 250))), Sum(At(first, at(330, 320))));
  // The corners shine near the bottom edge and fade along the diagonal.
  // 13 and 15 lines in from the corners the colour is still within a tenth of the accent.
  auto near_accent = [&](gfx::Color c) {
    for (int i = 0; i < 3; ++i) {
      if (Channel(c, i) * 10 < Channel(accent, i) * 9) return false;
    }
    return true;
  };
  const gfx::Color corner = At(first, at(8, 462));
  EXPECT_TRUE(near_accent(corner)) << std::hex << corner;
  EXPECT_TRUE(near_accent(At(first, at(556, 460))));
  EXPECT_GT(Sum(corner), Sum(At(first, at(100, 400))));

  // The slanted names, in the accent colour, above OK to the right and to the left.
  auto accent_near = [&](gfx::Rect r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        const gfx::Color c = At(first, at(x, y));
        n += std::abs(Channel(c, 0) - Channel(accent, 0)) < 16 &&
             std::abs(Channel(c, 1) - Channel(accent, 1)) < 16 &&
             std::abs(Channel(c, 2) - Channel(accent, 2)) < 16;
      }
    }
    return n;
  };
  EXPECT_GT(accent_near({300, 330, 420, 398}), 40) << "no name at 45 degrees";
  EXPECT_GT(accent_near({140, 360, 215, 440}), 40) << "no name at 135 degrees";
}

TEST_F(InfoOnX11, WellUnderOneCoreWhileOpenAndNothingAfterTheClose) {
  const gfx::Rect d = OpenInfo();
  const long open_start = CpuTicks(brennik_.Pid());
  Settle(3000ms);
  const long open_ticks = CpuTicks(brennik_.Pid()) - open_start;
  const long per_second = sysconf(_SC_CLK_TCK);
  // The busy-wait takes about a quarter of each 4 ms frame on these machines.
  EXPECT_LT(open_ticks, 3 * per_second * 7 / 10) << open_ticks << " ticks in 3 s";
  EXPECT_GT(open_ticks, 0);

  user_.ClickAt({d.left + 217 + 64, d.top + 400 + 24});  // OK
  Settle(500ms);
  const long closed_start = CpuTicks(brennik_.Pid());
  Settle(2000ms);
  EXPECT_LE(CpuTicks(brennik_.Pid()) - closed_start, per_second / 20)
      << "the marquee runs on after the close";
}

}  // namespace
}  // namespace programs_e2e
