#pragma once
#include <string_view>

namespace platform {

// Only mail and web addresses are handed to the system; anything else is refused.
bool IsOpenableAddress(std::string_view address);

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a mailto:, http: or https: address with the user's program for it. False when
  // refused, when nothing could be started, or when the opener reported failure within a
  // short wait (about two seconds at most: an opener may run as long as the program it
  // started, and the caller is the GUI thread).
  virtual bool Open(std::string_view address) = 0;
};

}  // namespace platform
