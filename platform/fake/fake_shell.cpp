#include "platform/fake/fake_shell.h"

namespace platform::fake {

bool FakeShell::Open(std::string_view address) {
  if (!IsOpenableAddress(address)) {
    refused_.emplace_back(address);
    return false;
  }
  opened_.emplace_back(address);
  return succeeds_;
}

}  // namespace platform::fake
