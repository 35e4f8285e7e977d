// The load of a drag held still: Brennik with its Window button pressed and the pointer
// resting on another program's window, on Xvfb with openbox. Prints the processor time that
// Brennik and the X server take together, as a share of one core, over a few seconds.
//
//   pick_load [SECONDS [BRENNIK]]   (default 5 s, the Brennik of this build)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "process_time.h"
#include "program_e2e.h"

namespace {

using namespace std::chrono_literals;

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 5;
  kest::xtest::XServer server(kest::xtest::WindowManager::kOpenbox);
  kest::xtest::ChildProcess testwin({KEST_TESTWIN, "--x", "60", "--y", "80"});
  if (!testwin.WaitFor("ready", 10000ms)) return 1;
  auto ids = programs_e2e::TestwinWindows(testwin);
  kest::xtest::ChildProcess brennik({argc > 2 ? argv[2] : KEST_BRENNIK});
  const unsigned long form = programs_e2e::WaitForWindow("Kalvoro");
  if (!form || !programs_e2e::WaitSettled(form)) return 1;
  const gfx::Rect client = programs_e2e::ClientRect(form);
  const gfx::Rect control = programs_e2e::ClientRect(ids["control"]);
  programs_e2e::User user;
  user.MoveTo({client.left + 48 + 20, client.top + 88 + 20});  // the Window button's face
  kest::xtest::ScreenArea form_look(programs_e2e::ToXRect(programs_e2e::OuterRect(form)));
  user.Press();
  if (!form_look.WaitChanged()) return 1;
  user.MoveTo({(control.left + control.right) / 2, (control.top + control.bottom) / 2});
  std::this_thread::sleep_for(1000ms);

  const long hz = sysconf(_SC_CLK_TCK);
  const long b0 = bench::CpuTicks(brennik.Pid()), x0 = bench::CpuTicks(server.ServerPid());
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long b1 = bench::CpuTicks(brennik.Pid()), x1 = bench::CpuTicks(server.ServerPid());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double brennik_pct = 100.0 * (b1 - b0) / hz / wall;
  const double server_pct = 100.0 * (x1 - x0) / hz / wall;
  std::printf(
      "held still mid-drag over %.1f s: brennik %.1f %%, X server %.1f %%, together %.1f %% of a "
      "core\n",
      wall, brennik_pct, server_pct, brennik_pct + server_pct);
  user.Release();
  return 0;
}
