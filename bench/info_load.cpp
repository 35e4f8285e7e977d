// The processor time of Brennik's Info dialog: the marquee runs a busy-wait in every frame,
// so the dialog open costs a share of a core, and after the close the program should cost
// next to nothing. On Xvfb with openbox; prints Brennik's and the X server's processor time
// per second of wall time, while the dialog is open and after its close.
//
//   info_load [SECONDS [BRENNIK]]   (default 3 s each, the Brennik of this build)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "brennik_info.h"
#include "process_time.h"

namespace {

using namespace std::chrono_literals;

struct Load {
  double brennik_ms = 0;  // per second of wall time
  double server_ms = 0;
  double wall_s = 0;
};

Load Measure(pid_t brennik, pid_t server, int seconds) {
  const double ms_per_tick = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  const long b0 = bench::CpuTicks(brennik), x0 = bench::CpuTicks(server);
  const auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const long b1 = bench::CpuTicks(brennik), x1 = bench::CpuTicks(server);
  Load l;
  l.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  l.brennik_ms = static_cast<double>(b1 - b0) * ms_per_tick / l.wall_s;
  l.server_ms = static_cast<double>(x1 - x0) * ms_per_tick / l.wall_s;
  return l;
}

void Print(const char* what, const Load& l) {
  std::printf("%-16s brennik %6.1f ms/s (%5.1f %% of a core), X server %6.1f ms/s, over %.1f s\n",
              what, l.brennik_ms, l.brennik_ms / 10, l.server_ms, l.wall_s);
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 3;
  bench::BrennikWithInfo b(argc > 2 ? argv[2] : KEST_BRENNIK);
  if (!b.Up()) return 1;
  const unsigned long dialog = b.OpenInfo();
  if (!dialog) return 1;
  Print("Info open:", Measure(b.Pid(), b.ServerPid(), seconds));
  if (!b.CloseInfo(dialog)) return 1;
  Print("after the close:", Measure(b.Pid(), b.ServerPid(), seconds));
  return 0;
}
