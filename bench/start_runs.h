#pragma once
// What the start meters share: the programs to start and their command lines, the rounds,
// the clock, the resident memory and the medians. A meter only says when a start's first
// frame was seen.
#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kest::bench {

struct Program {
  std::string label;
  std::vector<std::string> argv;
  std::string instance;  // the executable's base name, as WM_CLASS carries it
  std::vector<double> frame_ms;
  std::vector<double> rss_kb;
  int failures = 0;
};

struct StartOptions {
  int runs = 15;
  bool trace = false;
  std::vector<Program> programs;
};

// Parses [--runs N] [--trace] LABEL=COMMAND [ARGS...] [-- LABEL=COMMAND ...]; prints the usage
// and ends the process with status 2 on anything else.
StartOptions ParseStartArgs(int argc, char** argv, const char* meter_name);

// Monotonic milliseconds.
double NowMs();

// A started program, ended (SIGTERM, then reaped) when this goes.
class Started {
 public:
  explicit Started(const Program& p);
  ~Started();
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  bool Ok() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  double ExecMs() const { return t0_; }  // just before the fork

 private:
  pid_t pid_ = -1;
  double t0_ = 0;
};

std::optional<double> ResidentKb(pid_t pid);

// One start measured by a meter: the first frame, monotonic ms, or nothing when none came
// before the deadline. `trace` asks the meter to print the start's steps to standard error.
using MeasureStart =
    std::function<std::optional<double>(const Program&, const Started&, double deadline_ms)>;
// Whatever the meter must do between two starts (let a window manager let go, drain).
using BetweenStarts = std::function<void()>;

// Runs one uncounted round, then `runs` rounds, each starting with another program; keeps
// the resident memory one second after the frame (`idle` is called to keep the meter's queue
// short meanwhile) and prints one line per program: label, median frame ms after exec, median
// resident kB, runs counted, runs failed.
void RunRounds(StartOptions& options, const MeasureStart& measure,
               const std::function<void(double until_ms)>& idle, const BetweenStarts& between);

}  // namespace kest::bench
