#include <windows.h>

#include <intrin.h>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"

namespace platform::win32 {
namespace {

class Win32SystemFigures final : public SystemFigures {
 public:
  MemoryStatus PhysicalMemory() override {
    // The extended call: the 32-bit GlobalMemoryStatus caps its figures (at 2 or 4 GB) on
    // any machine of today.
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) return {};
    return {status.ullTotalPhys, status.ullAvailPhys};
  }

  std::uint64_t TimeStampCounter() override { return __rdtsc(); }

  void Sleep(unsigned ms) override { ::Sleep(ms); }

  SavedPriority RaisePriority() override {
    SavedPriority saved;
    saved.process = static_cast<int>(GetPriorityClass(GetCurrentProcess()));
    saved.thread = GetThreadPriority(GetCurrentThread());
    // Without the right to real-time the system gives the highest class allowed.
    SetPriorityClass(GetCurrentProcess(), REALTIME_PRIORITY_CLASS);
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
    return saved;
  }

  void RestorePriority(const SavedPriority& saved) override {
    // Thread first: its priority is relative to the class still in force.
    if (saved.thread != THREAD_PRIORITY_ERROR_RETURN) {
      SetThreadPriority(GetCurrentThread(), saved.thread);
    }
    if (saved.process != 0) {
      SetPriorityClass(GetCurrentProcess(), static_cast<DWORD>(saved.process));
    }
  }

  std::string DecimalSeparator() override {
    wchar_t buf[8] = {};
    const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8);
    if (n <= 1) return ".";
    return Utf16ToUtf8(std::wstring_view(buf, static_cast<std::size_t>(n - 1)));
  }

  std::uint32_t ClockSeed() override {
    return static_cast<std::uint32_t>(GetTickCount()) ^
           static_cast<std::uint32_t>(GetCurrentProcessId());
  }
};

}  // namespace

std::unique_ptr<SystemFigures> MakeSystemFigures() {
  return std::make_unique<Win32SystemFigures>();
}

}  // namespace platform::win32
