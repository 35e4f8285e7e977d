#include "platform/x11/x11_shell.h"

#include <fcntl.h>
#include <sys/wait.h>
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

}  // namespace

bool X11Shell::Open(std::string_view address) {
  if (!IsOpenableAddress(address)) return false;
  const std::optional<std::string> program = FindInPath("xdg-open");
  if (!program) return false;
  // An argument vector, never a command line: the address cannot be read as shell syntax.
  std::string name = "xdg-open";
  std::string arg(address);
  char* argv[] = {name.data(), arg.data(), nullptr};
  // The exec's failure comes back through the pipe; a successful exec closes it empty.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t middle = fork();
  if (middle < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (middle == 0) {
    // Only async-signal-safe calls from here on.
    close(report[0]);
    const pid_t opener = fork();
    if (opener == 0) {
      execve(program->c_str(), argv, environ);
      const int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
      _exit(127);
    }
    if (opener < 0) {
      const int error = errno;
      ssize_t ignored = write(report[1], &error, sizeof error);
      (void)ignored;
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t n = 0;
  while ((n = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  return n == 0;
}

}  // namespace platform::x11
