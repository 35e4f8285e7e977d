#pragma once
// One thread, one loop: window events and timers are dispatched from here.
#include <cstdint>
#include <functional>

namespace platform {

using TimerId = int;

class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Periodic timer. Intervals below the platform's floor count as the floor: 10 ms on
  // Windows (USER_TIMER_MINIMUM) and on X11; the fake loop keeps what it is given.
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
  // Microseconds of the same clock, for waits finer than the message timers' 10 ms.
  virtual std::uint64_t NowUs() = 0;
  // Blocks until an event arrives, a timer falls due, Wake is called or NowUs() reaches
  // `deadline_us`, whichever comes first; dispatches nothing (the caller pumps afterwards).
  // Returns at once when something is waiting or the deadline has passed.
  virtual void WaitUntil(std::uint64_t deadline_us) = 0;
  // While on, WaitUntil keeps its deadline to well under a millisecond where the system
  // needs asking for that (Windows without high-resolution waitable timers raises the
  // timer resolution, and lowers it again when this is switched off). Calls nest.
  virtual void SetPreciseWaits(bool on) { (void)on; }
  // Milliseconds between two presses that make a double click.
  virtual unsigned DoubleClickTime() = 0;
  // What the loop runs, from its own dispatch, when the system asks the program to end:
  // SIGTERM, SIGINT or SIGHUP on X11. (Windows sends the end of the session to the windows,
  // as WindowListener::OnEndSession.) Empty: nothing runs.
  virtual void SetEndRequestHandler(std::function<void()> handler) { (void)handler; }
};

}  // namespace platform
