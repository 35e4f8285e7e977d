#pragma once
// A waitable timer for the event loop's deadline waits. The queue timers (SetTimer) cannot
// wait less than 10 ms; this one is a high-resolution waitable timer where the system has
// them, else an ordinary one with the system's timer resolution raised to 1 ms while
// precise waits are switched on.
#include <cstdint>
#include <memory>

#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

class WaitTimer {
 public:
  WaitTimer();
  ~WaitTimer();
  WaitTimer(const WaitTimer&) = delete;
  WaitTimer& operator=(const WaitTimer&) = delete;

  // The timer's handle (a HANDLE), signalled once `micros` have passed after Arm; null
  // when no timer could be made (the wait then falls back to whole milliseconds).
  void* Arm(std::uint64_t micros);
  bool HighResolution() const { return high_resolution_; }
  // Nested on and off; the 1 ms resolution is asked for only without high resolution.
  void SetPrecise(bool on);

 private:
  // Raises (or lowers again) the system timer resolution to 1 ms; false when it could not.
  bool SetPeriod(bool raise);

  void* handle_ = nullptr;
  std::unique_ptr<SystemLibrary> winmm_;  // loaded on first need, from the system folder
  bool high_resolution_ = false;
  int precise_ = 0;
  bool period_raised_ = false;
};

}  // namespace platform::win32
