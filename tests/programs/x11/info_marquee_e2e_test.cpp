// Brennik's Info dialog on Xvfb with openbox: the caption strip moves, the band and the
// corners fade from a light accent colour to black, the slanted names stand around OK, and
// after the close the program comes to rest. (Its processor time while the dialog is open is
// a figure of bench/info_load.)
#include <sys/syscall.h>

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

// What the process's main thread is blocked in, as /proc shows it: the system call's number
// and arguments, or "running".
std::string BlockedIn(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  std::string line;
  std::getline(in, line);
  return line;
}

// Whether the process waits for input with no deadline, as its event loop does when no
// timer is left and nothing is to be drawn: blocked in poll() on the connection and its wake
// pipes with the timeout -1 (or in ppoll() without one). A marquee that ran on would wait
// with its frame's deadline, or spin; a wait for the server's reply watches the connection
// alone.
bool RestsWithoutDeadline(const std::string& blocked_in) {
  std::istringstream in(blocked_in);
  unsigned long number = 0;
  std::string fds, nfds, timeout;
  if (!(in >> number >> fds >> nfds >> timeout)) return false;
  const unsigned long t = std::stoul(timeout, nullptr, 16);
  const bool several = std::stoul(nfds, nullptr, 16) > 1;
  // poll's timeout is an int of -1; ppoll's a null pointer. Numbers as this machine's kernel
  // counts them (arm64 has no poll at all).
  bool no_deadline = number == SYS_ppoll && t == 0;
#ifdef SYS_poll
  no_deadline = no_deadline || (number == SYS_poll && (t & 0xFFFFFFFFul) == 0xFFFFFFFFul);
#endif
  return several && no_deadline;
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
    EXPECT_TRUE(WaitSettled(form));
    const gfx::Rect client = ClientRect(form);
    EXPECT_NE(PopupOpenedBy([&] {
                RunTool({"xdotool", "mousemove", std::to_string(client.left + 2),
                         std::to_string(client.top + 2), "click", "3"});
              }),
              0u)
        << "the window menu did not open";
    user_.Keys({"i"});
    info_ = WaitForWindow("Info");
    EXPECT_NE(info_, 0u) << "the Info dialog did not come up";
    // The calibration (half a second) and the growing show, then the start.
    EXPECT_TRUE(WaitInfoRunning(info_));
    return ClientRect(info_);
  }

  XServer server_;
  ChildProcess brennik_;
  unsigned long info_ = 0;
  User user_;
  const ScratchDir dir_;
};

TEST_F(InfoOnX11, TheDialogShowsTheMovingStripGradientsAndNames) {
  const gfx::Rect d = OpenInfo();
  ASSERT_EQ(d.Width(), 564);
  ASSERT_EQ(d.Height(), 467);
  auto at = [&](int x, int y) { return gfx::Point{d.left + x, d.top + y}; };

  const gfx::Image first = CaptureScreen(dir_ + "info-1.bmp");
  auto strip_changes = [&](const gfx::Image& second) {
    int changed = 0;
    for (int y = 2; y < 29; ++y) {
      for (int x = 34; x < 563; ++x) changed += At(first, at(x, y)) != At(second, at(x, y));
    }
    return changed;
  };
  const gfx::Image second = CaptureWhen(
      dir_ + "info-2.bmp", [&](const gfx::Image& shot) { return strip_changes(shot) > 100; });
  const int strip_changed = strip_changes(second);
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

// Every frame of the marquee waits for a deadline; once the dialog has gone, the program waits
// for input alone.
TEST_F(InfoOnX11, AfterTheCloseTheProgramRestsWithoutADeadline) {
  const gfx::Rect d = OpenInfo();
  const std::string open = BlockedIn(brennik_.Pid());
  ASSERT_FALSE(RestsWithoutDeadline(open)) << "the marquee does not run: " << open;
  user_.ClickAt({d.left + 217 + 64, d.top + 400 + 24});  // OK
  EXPECT_TRUE(kest::xtest::WaitHidden(info_)) << "OK did not close the dialog";
  std::string closed;
  EXPECT_TRUE(kest::xtest::Eventually([&] {
    closed = BlockedIn(brennik_.Pid());
    return RestsWithoutDeadline(closed);
  })) << "the marquee runs on after the close: "
      << closed;
}

}  // namespace
}  // namespace programs_e2e
