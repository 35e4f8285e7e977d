// The resident memory of Brennik around its Info dialog: before the first opening, with the
// dialog open (its marquee running) and after each close, over three openings, on Xvfb with
// openbox. Also the time from the window menu's opening until the dialog is seen running
// (the first opening's includes the half-second clock measurement).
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

#include "brennik_info.h"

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

}  // namespace

int main(int argc, char** argv) {
  bench::BrennikWithInfo b(argc > 1 ? argv[1] : KEST_BRENNIK);
  if (!b.Up()) return 1;
  // Settled: what the start left behind is in place.
  std::this_thread::sleep_for(500ms);
  const char* maps = argc > 2 ? argv[2] : nullptr;
  Print("before opening:", ReadResident(b.Pid()));
  CopyMaps(b.Pid(), maps, "before");
  for (int opening = 1; opening <= 3; ++opening) {
    const std::string n = std::to_string(opening);
    const auto asked = std::chrono::steady_clock::now();
    const unsigned long dialog = b.OpenInfo();
    if (!dialog) return 1;
    const double open_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - asked).count();
    std::this_thread::sleep_for(500ms);
    Print("open " + n + ":", ReadResident(b.Pid()));
    CopyMaps(b.Pid(), maps, "open-" + n);
    std::printf("%-18s %.1f ms from the menu to the marquee running\n",
                ("opening " + n + ":").c_str(), open_ms);
    if (!b.CloseInfo(dialog)) return 1;
    std::this_thread::sleep_for(500ms);
    Print("closed " + n + ":", ReadResident(b.Pid()));
    CopyMaps(b.Pid(), maps, "closed-" + n);
  }
  return 0;
}
