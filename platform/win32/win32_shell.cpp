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
    // No box of the shell's when no program is registered for the address or it cannot
    // start: the caller tells the user in its own.
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = wide.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&info) != FALSE;
  }
};

}  // namespace

std::unique_ptr<Shell> MakeShell() {
  return std::make_unique<Win32Shell>();
}

}  // namespace platform::win32
