#include "platform/x11/x11_shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

extern char** environ;

namespace platform::x11 {

X11Shell::~X11Shell() {
  Reap();
}

void X11Shell::Reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   pid_t r = waitpid(pid, &status, WNOHANG);
                                   return r == pid || r < 0;  // finished, or not ours any more
                                 }),
                  children_.end());
}

bool X11Shell::Open(std::string_view address) {
  Reap();
  if (!IsOpenableAddress(address)) return false;
  // An argument vector, never a command line: the address cannot be read as shell syntax.
  std::string program = "xdg-open";
  std::string arg(address);
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  children_.push_back(pid);
  return true;
}

}  // namespace platform::x11
