#include <windows.h>

#include <string>

#include "platform/console.h"
#include "platform/win32/utf16.h"

namespace platform {
namespace {

// The console of the command line that started us, opened once for writing; null when there
// is none (started from a shortcut or the file manager).
class ParentConsole {
 public:
  ParentConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return;
    handle_ = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) handle_ = nullptr;
  }
  ~ParentConsole() {
    if (handle_) CloseHandle(handle_);
  }
  ParentConsole(const ParentConsole&) = delete;
  ParentConsole& operator=(const ParentConsole&) = delete;
  HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

bool Write(HANDLE to, std::string_view text) {
  DWORD mode = 0;
  if (GetConsoleMode(to, &mode)) {
    // A console shows UTF-16 whatever its code page; the line ends it wants are CR LF.
    std::wstring wide = win32::Utf8ToUtf16(text);
    std::wstring lines;
    for (wchar_t c : wide) {
      if (c == L'\n') lines += L'\r';
      lines += c;
    }
    DWORD written = 0;
    return WriteConsoleW(to, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
  }
  // Redirected into a file or a pipe: the bytes as they are.
  DWORD written = 0;
  return WriteFile(to, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

void WriteToConsole(std::string_view program, ConsoleStream stream, std::string_view text) {
  // A handle handed down (redirection, a console program's pipe) comes first.
  const HANDLE inherited =
      GetStdHandle(stream == ConsoleStream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  if (inherited && inherited != INVALID_HANDLE_VALUE && Write(inherited, text)) return;
  const ParentConsole console;
  if (console.Handle() && Write(console.Handle(), text)) return;
  if (stream == ConsoleStream::kOutput) {
    MessageBoxW(nullptr, win32::Utf8ToUtf16(text).c_str(), win32::Utf8ToUtf16(program).c_str(),
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
  }
}

}  // namespace platform
