// Both programs ended from outside while their drawing stands on the screen (Brennik's
// outline mid-drag, measure's band mid-measurement), on Xvfb with openbox: their window
// destroyed by another client (`xdotool windowclose`), or a signal to end. Each time the
// program ends with status 0 and the screen outside its window is as it was before.
#include <signal.h>

#include <functional>
#include <sstream>
#include <string>

#include "program_e2e.h"
#include "screen_diff.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::RunTool;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

enum class Program { kBrennik, kMeasure };
enum class Ending { kWindowClose, kSignal };

struct Case {
  const char* what;
  Program program;
  Ending ending;
  int signal = 0;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

// A window of testwin by its name ("main", "dialog").
unsigned long TestwinWindow(ChildProcess& testwin, const std::string& wanted) {
  testwin.WriteLine("status");
  unsigned long id = 0;
  for (;;) {
    const auto line = testwin.ReadLine();
    if (!line || *line == "end") break;
    std::istringstream in(*line);
    std::string word, name, hex;
    if (in >> word >> name >> hex && word == "window" && name == wanted) {
      id = std::stoul(hex, nullptr, 16);
    }
  }
  return id;
}

class EndingOnX11 : public testing::TestWithParam<Case> {
 protected:
  // Starts the program and brings its drawing onto the screen; false when that failed (the
  // test has recorded why).
  bool StartAndDraw() {
    const Case& c = GetParam();
    if (c.program == Program::kBrennik) {
      testwin_.emplace(std::vector<std::string>{KEST_TESTWIN, "--caption", "Zielfenster", "--x",
                                                "60", "--y", "80"});
      if (!testwin_->WaitFor("ready", 10000ms)) {
        ADD_FAILURE() << "testwin did not come up";
        return false;
      }
    }
    const bool brennik = c.program == Program::kBrennik;
    program_.emplace(std::vector<std::string>{brennik ? KEST_BRENNIK : KEST_MEASURE});
    form_ = WaitForWindow(brennik ? "Kalvoro" : "Trelquist");
    if (form_ == 0) {
      ADD_FAILURE() << "the program's window did not come up";
      return false;
    }
    if (!WaitSettled(form_)) {
      ADD_FAILURE() << "the program's window did not settle";
      return false;
    }
    const gfx::Rect client = ClientRect(form_);
    form_outer_ = OuterRect(form_);
    excluded_ = {form_outer_};
    auto at = [&](int x, int y) { return gfx::Point{client.left + x, client.top + y}; };
    before_ = CaptureScreen(dir_ + "before.bmp");

    std::function<screen_check::Verdict(const gfx::Image&)> drawn;
    if (brennik) {
      const gfx::Rect target = OuterRect(TestwinWindow(*testwin_, "main"));
      // The window manager gives the focus to testwin's dialog once the program is gone,
      // and draws that frame as active: the dialog, away from the outline, is left out.
      excluded_.push_back(OuterRect(TestwinWindow(*testwin_, "dialog")));
      user_.MoveTo(at(48 + 20, 88 + 20));  // the Window button's face
      kest::xtest::ScreenArea form_look(ToXRect(form_outer_));
      user_.Press();
      pressed_ = true;
      EXPECT_TRUE(form_look.WaitChanged()) << "the form does not show the press";
      user_.MoveTo({target.left + 150, target.top + 100});
      const gfx::Pen pen{gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot};
      drawn = [&, target, pen](const gfx::Image& shot) {
        return screen_check::FrameInverted(before_, shot, pen, target, {form_outer_});
      };
    } else {
      const gfx::Point start{100, 120}, end{300, 260};
      user_.ClickAt(at(8 + 12, 8 + 12));  // TopLeft
      user_.MoveTo(start);
      user_.Keys({"Return"});
      user_.MoveTo(end);
      const gfx::Pen pen{gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot};
      drawn = [&, start, end, pen](const gfx::Image& shot) {
        return screen_check::FrameInverted(before_, shot, pen, {start.x, start.y, end.x, end.y},
                                           {form_outer_});
      };
    }
    const gfx::Image during =
        CaptureWhen(dir_ + "during.bmp", [&](const gfx::Image& shot) { return drawn(shot).ok; });
    const auto verdict = drawn(during);
    EXPECT_TRUE(verdict.ok) << verdict.detail << " (captures in " << dir_ << ")";
    return verdict.ok;
  }

  void End() {
    const Case& c = GetParam();
    if (c.ending == Ending::kWindowClose) {
      const auto r = RunTool({"xdotool", "windowclose", std::to_string(form_)});
      EXPECT_EQ(r.status, 0) << "xdotool windowclose failed";
    } else {
      program_->Kill(c.signal);
    }
  }

  XServer server_{WindowManager::kOpenbox};
  std::optional<ChildProcess> testwin_;
  std::optional<ChildProcess> program_;
  unsigned long form_ = 0;
  gfx::Rect form_outer_;
  // What the checks after the end leave out: the program's window, which is gone.
  std::vector<gfx::Rect> excluded_;
  gfx::Image before_;
  User user_;
  bool pressed_ = false;
  const ScratchDir dir_;
};

TEST_P(EndingOnX11, TheProgramEndsWithStatusZeroAndLeavesTheScreenAsItWas) {
  if (!StartAndDraw()) return;
  End();
  const auto status = program_->Wait(5000ms);
  // The button held for the drag goes up only now, so the program ended mid-drag.
  if (pressed_) user_.Release();
  ASSERT_TRUE(status.has_value()) << "the program did not end";
  EXPECT_EQ(*status, 0);
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(before_, shot, excluded_);
  };
  const gfx::Image after =
      CaptureWhen(dir_ + "after.bmp", [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir_ << ")";
}

INSTANTIATE_TEST_SUITE_P(, EndingOnX11,
                         testing::Values(Case{.what = "BrennikMidDragWindowClosed",
                                              .program = Program::kBrennik,
                                              .ending = Ending::kWindowClose},
                                         Case{.what = "BrennikMidDragSigterm",
                                              .program = Program::kBrennik,
                                              .ending = Ending::kSignal,
                                              .signal = SIGTERM},
                                         Case{.what = "BrennikMidDragSighup",
                                              .program = Program::kBrennik,
                                              .ending = Ending::kSignal,
                                              .signal = SIGHUP},
                                         Case{.what = "MeasureMidMeasurementWindowClosed",
                                              .program = Program::kMeasure,
                                              .ending = Ending::kWindowClose},
                                         Case{.what = "MeasureMidMeasurementSigterm",
                                              .program = Program::kMeasure,
                                              .ending = Ending::kSignal,
                                              .signal = SIGTERM},
                                         Case{.what = "MeasureMidMeasurementSigint",
                                              .program = Program::kMeasure,
                                              .ending = Ending::kSignal,
                                              .signal = SIGINT}),
                         [](const testing::TestParamInfo<Case>& param) {
                           return std::string(param.param.what);
                         });

// A signal while the Info dialog's marquee runs inside its modal loop: the marquee and the
// modal loop return through their own stops, and the program ends with status 0.
TEST(EndingOnX11Info, ASignalWhileTheMarqueeRunsEndsTheProgramWithStatusZero) {
  XServer server(WindowManager::kOpenbox);
  ChildProcess brennik({KEST_BRENNIK});
  const unsigned long form = WaitForWindow("Kalvoro");
  ASSERT_NE(form, 0u) << "Brennik's window did not come up";
  ASSERT_TRUE(WaitSettled(form));
  const gfx::Rect client = ClientRect(form);
  ASSERT_NE(PopupOpenedBy([&] {
              RunTool({"xdotool", "mousemove", std::to_string(client.left + 2),
                       std::to_string(client.top + 2), "click", "3"});
            }),
            0u)
      << "the window menu did not open";
  User user;
  user.Keys({"i"});
  const unsigned long dialog = WaitForWindow("Info");
  ASSERT_NE(dialog, 0u) << "the Info dialog did not come up";
  // The calibration and the growing show, then the marquee runs.
  ASSERT_TRUE(WaitInfoRunning(dialog));
  brennik.Kill(SIGTERM);
  const auto status = brennik.Wait(5000ms);
  ASSERT_TRUE(status.has_value()) << "Brennik did not end";
  EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace programs_e2e
