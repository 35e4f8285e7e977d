#pragma once
// One thread, one loop: window events and timers are dispatched from here.
#include <cstdint>
#include <functional>

namespace platform {

using TimerId = int;

class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Periodic timer; a 1 ms interval fires as often as the loop allows.
  virtual TimerId StartTimer(unsigned interval_ms, std::function<void()> tick) = 0;
  virtual void StopTimer(TimerId id) = 0;
  // Dispatches everything that is waiting, due timers included, without blocking.
  virtual void ProcessPending() = 0;
  // Blocks until at least one event or timer is due, then dispatches what is waiting.
  virtual void WaitAndDispatch() = 0;
  // Makes a blocked WaitAndDispatch return.
  virtual void Wake() = 0;
  // Milliseconds of a monotonic clock.
  virtual std::uint64_t NowMs() = 0;
  // Milliseconds between two presses that make a double click.
  virtual unsigned DoubleClickTime() = 0;
};

}  // namespace platform
