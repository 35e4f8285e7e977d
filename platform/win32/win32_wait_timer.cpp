#include "platform/win32/win32_wait_timer.h"

#include <windows.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform::win32 {
namespace {

// timeBeginPeriod and timeEndPeriod, found at run time: the programs import only the DLLs
// every Windows has, and winmm.dll is needed only where high-resolution timers are missing.
using PeriodFn = UINT(WINAPI*)(UINT);

}  // namespace

WaitTimer::WaitTimer() {
  // Windows before 10 (1803) refuses the flag; Wine may accept it and still wake late, which
  // the loop tolerates: the deadline is a floor, never a promise.
  handle_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                   TIMER_ALL_ACCESS);
  high_resolution_ = handle_ != nullptr;
  if (!handle_) handle_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

WaitTimer::~WaitTimer() {
  if (period_raised_) SetPeriod(false);
  if (handle_) CloseHandle(handle_);
}

void* WaitTimer::Arm(std::uint64_t micros) {
  if (!handle_) return nullptr;
  LARGE_INTEGER due;
  // Relative, in 100 ns units.
  due.QuadPart = -static_cast<LONGLONG>(micros * 10);
  if (!SetWaitableTimer(handle_, &due, 0, nullptr, nullptr, FALSE)) return nullptr;
  return handle_;
}

bool WaitTimer::SetPeriod(bool raise) {
  // Never by bare name: that would look in the program's folder first.
  if (!winmm_) winmm_ = std::make_unique<SystemLibrary>(L"winmm.dll");
  if (!winmm_->Loaded()) return false;
  auto fn = reinterpret_cast<PeriodFn>(winmm_->Proc(raise ? "timeBeginPeriod" : "timeEndPeriod"));
  // TIMERR_NOERROR is 0.
  return fn != nullptr && fn(1) == 0;
}

void WaitTimer::SetPrecise(bool on) {
  precise_ += on ? 1 : -1;
  if (precise_ < 0) precise_ = 0;
  const bool want = precise_ > 0 && !high_resolution_;
  if (want == period_raised_) return;
  if (want) {
    period_raised_ = SetPeriod(true);
  } else {
    SetPeriod(false);
    period_raised_ = false;
  }
}

}  // namespace platform::win32
