#pragma once
#include <sys/types.h>

#include <vector>

#include "platform/shell.h"

namespace platform::x11 {

// Hands mail and web addresses to xdg-open, the desktop's own choice of program.
class X11Shell : public Shell {
 public:
  X11Shell() = default;
  ~X11Shell() override;
  X11Shell(const X11Shell&) = delete;
  X11Shell& operator=(const X11Shell&) = delete;

  bool Open(std::string_view address) override;

 private:
  // Children that have not been waited for; reaped without blocking on each call.
  void Reap();
  std::vector<pid_t> children_;
};

}  // namespace platform::x11
