#pragma once
// Brennik on a private Xvfb with openbox, driven to its Info dialog as a user does: the
// window menu (a right click on the bare form), its Info entry, OK. What the Info
// benchmarks share; each step reports its failure on standard error.
#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>

#include "program_e2e.h"

namespace bench {

class BrennikWithInfo {
 public:
  explicit BrennikWithInfo(const char* exe) : brennik_({exe}) {
    const unsigned long form = programs_e2e::WaitForWindow("Kalvoro");
    if (!form || !programs_e2e::WaitSettled(form)) {
      Fail("Brennik's window did not come up");
      return;
    }
    client_ = programs_e2e::ClientRect(form);
    up_ = true;
  }
  bool Up() const { return up_; }
  pid_t Pid() const { return brennik_.Pid(); }
  pid_t ServerPid() const { return server_.ServerPid(); }

  // Opens the dialog and waits for its marquee to run; the dialog's window, or 0.
  unsigned long OpenInfo() {
    const unsigned long menu = programs_e2e::PopupOpenedBy([&] {
      kest::xtest::Xdotool({"mousemove", std::to_string(client_.left + 2),
                            std::to_string(client_.top + 2), "click", "3"});
    });
    if (!menu) {
      Fail("the window menu did not open");
      return 0;
    }
    user_.Keys({"i"});
    const unsigned long dialog = programs_e2e::WaitForWindow("Info");
    if (!dialog || !programs_e2e::WaitInfoRunning(dialog)) {
      Fail("the Info dialog did not run");
      return 0;
    }
    return dialog;
  }
  // Clicks OK and waits for the dialog to go.
  bool CloseInfo(unsigned long dialog) {
    const gfx::Rect d = programs_e2e::ClientRect(dialog);
    user_.ClickAt({d.left + 217 + 64, d.top + 400 + 24});
    if (kest::xtest::WaitHidden(dialog)) return true;
    Fail("OK did not close the dialog");
    return false;
  }

 private:
  static void Fail(const char* why) { std::fprintf(stderr, "%s\n", why); }

  kest::xtest::XServer server_{kest::xtest::WindowManager::kOpenbox};
  kest::xtest::ChildProcess brennik_;
  programs_e2e::User user_;
  gfx::Rect client_;
  bool up_ = false;
};

}  // namespace bench
