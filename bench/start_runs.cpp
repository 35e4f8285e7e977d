#include "start_runs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/lib/stamped_queue.h"

namespace kest::bench {

namespace {

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Usage(const char* meter_name) {
  std::fprintf(stderr, "usage: %s [--runs N] [--trace] LABEL=COMMAND [ARGS...] [-- LABEL=...]\n",
               meter_name);
  std::exit(2);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

StartOptions ParseStartArgs(int argc, char** argv, const char* meter_name) {
  StartOptions o;
  bool starts_program = true;  // the next word is LABEL=COMMAND
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc && o.programs.empty()) {
      o.runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--trace" && o.programs.empty()) {
      o.trace = true;
    } else if (a == "--") {
      starts_program = true;
    } else if (starts_program) {
      const auto eq = a.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == a.size()) Usage(meter_name);
      Program p;
      p.label = a.substr(0, eq);
      p.argv.push_back(a.substr(eq + 1));
      p.instance = BaseName(p.argv[0]);
      o.programs.push_back(std::move(p));
      starts_program = false;
    } else {
      o.programs.back().argv.push_back(a);
    }
  }
  if (o.programs.empty()) Usage(meter_name);
  return o;
}

double NowMs() {
  return testlib::MonotonicMs();
}

Started::Started(const Program& p) {
  std::vector<char*> argv;
  for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  t0_ = NowMs();
  pid_ = fork();
  if (pid_ == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
}

Started::~Started() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

std::optional<double> ResidentKb(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return std::nullopt;
  char line[256];
  std::optional<double> kb;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
  }
  std::fclose(f);
  return kb;
}

void RunRounds(StartOptions& options, const MeasureStart& measure,
               const std::function<void(double until_ms)>& idle, const BetweenStarts& between) {
  constexpr double kTimeoutMs = 5000;
  auto run = [&](Program& p, bool counted) {
    std::optional<double> frame;
    std::optional<double> kb;
    {
      Started started(p);
      if (started.Ok()) {
        if (auto at = measure(p, started, started.ExecMs() + kTimeoutMs)) {
          frame = *at - started.ExecMs();
          idle(*at + 1000);
          kb = ResidentKb(started.Pid());
        }
      }
    }
    between();
    if (!counted) return;
    if (frame && kb) {
      p.frame_ms.push_back(*frame);
      p.rss_kb.push_back(*kb);
    } else {
      ++p.failures;
    }
  };
  // One round first, not counted: the files come into the page cache.
  for (Program& p : options.programs) run(p, false);
  const std::size_t n = options.programs.size();
  for (int r = 0; r < options.runs; ++r) {
    // Each round starts with another program, so none always follows the same one.
    for (std::size_t k = 0; k < n; ++k)
      run(options.programs[(k + static_cast<std::size_t>(r)) % n], true);
  }
  for (const Program& p : options.programs) {
    std::printf("%s %.2f %.0f %zu %d\n", p.label.c_str(), Median(p.frame_ms), Median(p.rss_kb),
                p.frame_ms.size(), p.failures);
  }
}

}  // namespace kest::bench
