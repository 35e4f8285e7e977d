#pragma once
// Records the addresses a program hands to the shell instead of opening them.
#include <string>
#include <vector>

#include "platform/shell.h"

namespace platform::fake {

class FakeShell : public Shell {
 public:
  bool Open(std::string_view address) override;

  // Addresses that passed the check, in order; and those that were refused.
  const std::vector<std::string>& Opened() const { return opened_; }
  const std::vector<std::string>& Refused() const { return refused_; }
  // Whether an accepted address "starts a program" (false: as if none was installed).
  void SetSucceeds(bool ok) { succeeds_ = ok; }

 private:
  std::vector<std::string> opened_;
  std::vector<std::string> refused_;
  bool succeeds_ = true;
};

}  // namespace platform::fake
