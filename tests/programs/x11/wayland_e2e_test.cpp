// A Wayland session (weston, headless, with its XWayland): both programs start there and say
// at their start what works; the drawings stand in windows of ours, never on the root. Under
// the headless backend XWayland has no input devices and ends at the first XTEST input, so
// nothing here is typed or clicked: the drawing is made through the platform in this
// process. And a plain X server started from a Wayland terminal (WAYLAND_DISPLAY set) is
// still a plain X server.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_platform.h"
#include "program_e2e.h"

#include <X11/Xlib.h>

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::WestonSession;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

struct Program {
  const char* path;
  const char* name;  // its window's caption, and how it names itself on standard error
};
const Program kPrograms[] = {
    {.path = KEST_BRENNIK, .name = "Kalvoro"},
    {.path = KEST_MEASURE, .name = "Trelquist"},
};

// The program with its standard error where its standard output goes (it writes nothing
// there): what it says at a terminal, line by line.
std::unique_ptr<ChildProcess> StartSaying(const Program& p) {
  return std::make_unique<ChildProcess>(
      std::vector<std::string>{"sh", "-c", "exec \"$0\" 2>&1", p.path});
}

std::vector<unsigned long> RootChildren(Display* dpy) {
  XSync(dpy, False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned n = 0;
  XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &n);
  std::vector<unsigned long> out(children, children + n);
  if (children) XFree(children);
  return out;
}

class WaylandSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      session_ = new WestonSession();
    } catch (const std::exception& e) {
      *skip_reason_ = e.what();
    }
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }
  void SetUp() override {
    if (!session_) GTEST_SKIP() << "no Wayland session here: " << *skip_reason_;
  }
  static WestonSession* session_;
  static std::string* skip_reason_;
};
WestonSession* WaylandSessionTest::session_ = nullptr;
std::string* WaylandSessionTest::skip_reason_ = new std::string;

TEST_F(WaylandSessionTest, BothProgramsStartAndSayOnceWhatWorksThere) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    auto program = StartSaying(p);
    const auto said = program->WaitFor(std::string(p.name) + ": ", 10s);
    ASSERT_TRUE(said.has_value()) << "no word at the start";
    EXPECT_NE(said->find("Wayland"), std::string::npos) << *said;
    EXPECT_NE(said->find("X11-Programm"), std::string::npos) << *said;
    EXPECT_NE(WaitForWindow(p.name), 0u) << "its form did not come up";
    EXPECT_EQ(program->Drain(500ms), std::vector<std::string>{}) << "said more than once";
  }
}

TEST_F(WaylandSessionTest, TheServerIsKnownAndADrawingStandsInAWindowOfOursNotOnTheRoot) {
  platform::x11::X11Platform plat;
  auto& desktop = dynamic_cast<platform::x11::X11Desktop&>(plat.GetDesktop());
  // Asked of the server: this XWayland names its outputs so, without an extension.
  EXPECT_EQ(desktop.Reach(), platform::DesktopReach::kX11WindowsOnly);
  Display* dpy = plat.Conn().dpy();
  const std::vector<unsigned long> before = RootChildren(dpy);
  auto canvas = desktop.OpenScreenCanvas();
  const gfx::Pen band = kest::xtest::NotPen(1, gfx::PenStyle::kDashDot);
  canvas->Rectangle(band, 100, 80, 400, 300);
  const std::vector<unsigned long> standing = RootChildren(dpy);
  ASSERT_EQ(standing.size(), before.size() + 1);
  XWindowAttributes wa{};
  ASSERT_TRUE(XGetWindowAttributes(dpy, static_cast<Window>(standing.back()), &wa));
  EXPECT_TRUE(wa.override_redirect);
  EXPECT_EQ(wa.map_state, IsViewable);
  EXPECT_FALSE(desktop.Drawings().InkStanding()) << "inverted pixels stand on the root";
  canvas->Rectangle(band, 100, 80, 400, 300);
  EXPECT_EQ(RootChildren(dpy), before);
  EXPECT_FALSE(desktop.Drawings().InkStanding());
}

// An Xvfb started from a terminal of a Wayland session inherits its WAYLAND_DISPLAY.
TEST(PlainXFromAWaylandTerminal, IsStillAPlainXServer) {
  XServer server(WindowManager::kOpenbox);
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    auto program = StartSaying(p);
    EXPECT_NE(WaitForWindow(p.name), 0u) << "its form did not come up";
    EXPECT_EQ(program->Drain(500ms), std::vector<std::string>{});
  }
  platform::x11::X11Platform plat;
  EXPECT_EQ(plat.GetDesktop().Reach(), platform::DesktopReach::kWhole);
  unsetenv("WAYLAND_DISPLAY");
}

}  // namespace
}  // namespace programs_e2e
