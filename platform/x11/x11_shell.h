#pragma once
#include <chrono>

#include "platform/shell.h"

namespace platform::x11 {

// Hands mail and web addresses to xdg-open (the first on the PATH), the desktop's own choice
// of program. The opener is started through a short-lived middle process that watches it
// for `deadline`: an opener that fails within it is reported, one that runs longer (xdg-open
// may run as long as the browser it started) counts as started and runs on as a child of
// init. The middle process is waited for at once, so no child of ours is left to become a
// zombie, and the caller waits no longer than the deadline.
class X11Shell : public Shell {
 public:
  static constexpr std::chrono::milliseconds kDeadline{2000};
  explicit X11Shell(std::chrono::milliseconds deadline = kDeadline) : deadline_(deadline) {}
  bool Open(std::string_view address) override;

 private:
  std::chrono::milliseconds deadline_;
};

}  // namespace platform::x11
