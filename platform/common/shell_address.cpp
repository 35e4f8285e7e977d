#include <string_view>

#include "base/ascii.h"
#include "platform/shell.h"

namespace platform {

bool IsOpenableAddress(std::string_view address) {
  // Control characters could smuggle further arguments or lines into whatever the system
  // hands the address to; a real address never needs them.
  if (address.empty() || address.size() > 2048) return false;
  for (unsigned char c : address) {
    if (c < 0x20 || c == 0x7F) return false;
  }
  auto starts = [&](std::string_view p) { return base::StartsWithIgnoringAsciiCase(address, p); };
  std::size_t rest = 0;
  if (starts("mailto:")) {
    rest = 7;
  } else if (starts("https://")) {
    rest = 8;
  } else if (starts("http://")) {
    rest = 7;
  } else {
    return false;
  }
  return address.size() > rest;
}

}  // namespace platform
