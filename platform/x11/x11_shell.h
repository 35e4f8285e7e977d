#pragma once
#include "platform/shell.h"

namespace platform::x11 {

// Hands mail and web addresses to xdg-open, the desktop's own choice of program. The opener
// is started through a short-lived middle process that is waited for at once, so xdg-open
// runs on as a child of init, and no finished child of ours waits to be reaped as a zombie
// for as long as the program runs.
class X11Shell : public Shell {
 public:
  bool Open(std::string_view address) override;
};

}  // namespace platform::x11
