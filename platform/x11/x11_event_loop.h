#pragma once
#include <cstdint>

#include "platform/event_loop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_timer_queue.h"

namespace platform::x11 {

// One thread: poll() waits on the X connection and a self-pipe (for Wake) with the timeout
// of the earliest timer.
class X11EventLoop : public EventLoop {
 public:
  explicit X11EventLoop(Connection& conn);
  ~X11EventLoop() override;
  X11EventLoop(const X11EventLoop&) = delete;
  X11EventLoop& operator=(const X11EventLoop&) = delete;

  TimerId StartTimer(unsigned interval_ms, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;
  void ProcessPending() override;
  void WaitAndDispatch() override;
  void Wake() override;
  std::uint64_t NowMs() override;
  std::uint64_t NowUs() override;
  // ppoll() on the connection and the wake pipe with the time left to the deadline, or
  // to the earliest timer when that is sooner.
  void WaitUntil(std::uint64_t deadline_us) override;
  unsigned DoubleClickTime() override { return 500; }

 private:
  void DispatchQueuedEvents();
  void DrainWakePipe();

  Connection& conn_;
  TimerQueue timers_;
  int wake_read_ = -1;
  int wake_write_ = -1;
};

std::uint64_t MonotonicMs();
std::uint64_t MonotonicUs();

}  // namespace platform::x11
