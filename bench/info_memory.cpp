// The resident memory of Brennik around its Info dialog: before the first opening, with the
// dialog open (its marquee running) and after each close, over three openings, on Xvfb with
// openbox. Also the time from the menu entry's key until the dialog is seen running (the
// first opening's includes the half-second clock measurement).
//
//   info_memory [BRENNIK [DIR]]   (default: the Brennik of this build)
// With DIR, each step's /proc/PID/smaps is copied there (before, open-1, closed-1, ...), to
// see which mappings a figure is made of.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "program_e2e.h"

namespace {

using namespace std::chrono_literals;

// The resident kB of /proc/PID/status: all, anonymous, file-backed and shared memory.
struct Resident {
  long rss = 0, anon = 0, file = 0, shmem = 0;
};

Resident ReadResident(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  Resident r;
  std::string line;
  while (std::getline(status, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    const long value = std::strtol(line.c_str() + colon + 1, nullptr, 10);
    if (key == "VmRSS") r.rss = value;
    if (key == "RssAnon") r.anon = value;
    if (key == "RssFile") r.file = value;
    if (key == "RssShmem") r.shmem = value;
  }
  return r;
}

void CopyMaps(pid_t pid, const char* dir, const std::string& step) {
  if (!dir) return;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::ofstream out(std::string(dir) + "/" + step);
  out << in.rdbuf();
}

void Print(const std::string& what, const Resident& r) {
  std::printf("%-18s rss %6ld kB  anon %6ld  file %6ld  shmem %6ld\n", what.c_str(), r.rss, r.anon,
              r.file, r.shmem);
}

int Fail(const char* why) {
  std::fprintf(stderr, "info_memory: %s\n", why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  kest::xtest::XServer server(kest::xtest::WindowManager::kOpenbox);
  kest::xtest::ChildProcess brennik({argc > 1 ? argv[1] : KEST_BRENNIK});
  const unsigned long form = programs_e2e::WaitForWindow("Kalvoro");
  if (!form || !programs_e2e::WaitSettled(form)) return Fail("Brennik's window did not come up");
  const gfx::Rect client = programs_e2e::ClientRect(form);
  programs_e2e::User user;
  // Settled: what the start left behind is in place.
  std::this_thread::sleep_for(500ms);
  const char* maps = argc > 2 ? argv[2] : nullptr;
  Print("before opening:", ReadResident(brennik.Pid()));
  CopyMaps(brennik.Pid(), maps, "before");
  for (int opening = 1; opening <= 3; ++opening) {
    // The window menu (a right click on the bare form), then its Info entry.
    const unsigned long menu = programs_e2e::PopupOpenedBy([&] {
      kest::xtest::Xdotool({"mousemove", std::to_string(client.left + 2),
                            std::to_string(client.top + 2), "click", "3"});
    });
    if (!menu) return Fail("the window menu did not open");
    const auto pressed = std::chrono::steady_clock::now();
    user.Keys({"i"});
    const unsigned long dialog = programs_e2e::WaitForWindow("Info");
    if (!dialog || !programs_e2e::WaitInfoRunning(dialog))
      return Fail("the Info dialog did not run");
    const double open_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - pressed)
            .count();
    std::this_thread::sleep_for(500ms);
    Print("open " + std::to_string(opening) + ":", ReadResident(brennik.Pid()));
    CopyMaps(brennik.Pid(), maps, "open-" + std::to_string(opening));
    std::printf("%-18s %.1f ms from the key to the marquee running\n",
                ("opening " + std::to_string(opening) + ":").c_str(), open_ms);
    const gfx::Rect d = programs_e2e::ClientRect(dialog);
    user.ClickAt({d.left + 217 + 64, d.top + 400 + 24});  // OK
    if (!kest::xtest::WaitHidden(dialog)) return Fail("OK did not close the dialog");
    std::this_thread::sleep_for(500ms);
    Print("closed " + std::to_string(opening) + ":", ReadResident(brennik.Pid()));
    CopyMaps(brennik.Pid(), maps, "closed-" + std::to_string(opening));
  }
  return 0;
}
