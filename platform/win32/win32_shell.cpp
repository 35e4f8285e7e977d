#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"

namespace platform::win32 {
namespace {

class Win32Shell final : public Shell {
 public:
  bool Open(std::string_view address) override {
    if (!IsOpenableAddress(address)) return false;
    const std::wstring wide = Utf8ToUtf16(address);
    // ShellExecute reports success as a value above 32.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return result > 32;
  }
};

}  // namespace

std::unique_ptr<Shell> MakeShell() {
  return std::make_unique<Win32Shell>();
}

}  // namespace platform::win32
