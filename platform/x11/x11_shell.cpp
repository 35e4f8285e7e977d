#include "platform/x11/x11_shell.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

extern char** environ;

namespace platform::x11 {
namespace {

// The program's path as execvp would find it; searched before the fork, because after a
// fork of a program with threads the child may only make async-signal-safe calls.
std::optional<std::string> FindInPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    std::string candidate(dir.empty() ? std::string_view(".") : dir);
    candidate += '/';
    candidate += program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (colon == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(colon + 1);
  }
}

// What the children tell through the report pipe, one record per write (short enough for a
// pipe to keep whole).
enum class Outcome : int { kNotStarted, kExited, kStillRunning };
struct Report {
  Outcome outcome;
  int value;  // errno for kNotStarted, the wait status for kExited
};

void Tell(int fd, Outcome outcome, int value) {
  const Report report{outcome, value};
  ssize_t ignored = write(fd, &report, sizeof report);
  (void)ignored;
}

long long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The middle process: starts the opener and watches it until the deadline. Only
// async-signal-safe calls.
[[noreturn]] void RunMiddle(const char* program, char* const argv[], int report,
                            long long deadline_ms) {
  const pid_t opener = fork();
  if (opener == 0) {
    execve(program, argv, environ);
    Tell(report, Outcome::kNotStarted, errno);
    _exit(127);
  }
  if (opener < 0) {
    Tell(report, Outcome::kNotStarted, errno);
    _exit(0);
  }
  const long long end = MonotonicMs() + deadline_ms;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(opener, &status, WNOHANG);
    if (done == opener) {
      Tell(report, Outcome::kExited, status);
      _exit(0);
    }
    if (done < 0 && errno != EINTR) break;
    const long long left = end - MonotonicMs();
    if (left <= 0) break;
    poll(nullptr, 0, static_cast<int>(left < 20 ? left : 20));
  }
  // Running on past the deadline (a browser started in the foreground): started is enough.
  // Once this process has gone, init reaps the opener.
  Tell(report, Outcome::kStillRunning, 0);
  _exit(0);
}

}  // namespace

bool X11Shell::Open(std::string_view address) {
  if (!IsOpenableAddress(address)) return false;
  const std::optional<std::string> program = FindInPath("xdg-open");
  if (!program) return false;
  // An argument vector, never a command line: the address cannot be read as shell syntax.
  std::string name = "xdg-open";
  std::string arg(address);
  char* argv[] = {name.data(), arg.data(), nullptr};
  // Close-on-exec: a successful exec leaves the opener's copy closed, a failed one reports.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t middle = fork();
  if (middle < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (middle == 0) {
    close(report[0]);
    RunMiddle(program->c_str(), argv, report[1], deadline_.count());
  }
  close(report[1]);
  // The pipe ends when the middle process has told its last, no later than the deadline.
  bool not_started = false;
  std::optional<Report> last;
  for (;;) {
    Report r{};
    const ssize_t n = read(report[0], &r, sizeof r);
    if (n < 0 && errno == EINTR) continue;
    if (n != static_cast<ssize_t>(sizeof r)) break;
    if (r.outcome == Outcome::kNotStarted) not_started = true;
    last = r;
  }
  close(report[0]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (not_started || !last) return false;
  if (last->outcome == Outcome::kStillRunning) return true;
  return WIFEXITED(last->value) && WEXITSTATUS(last->value) == 0;
}

}  // namespace platform::x11
