#pragma once
// Periodic timers of the event loop, kept apart from X so they are tested on a fake clock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/event_loop.h"

namespace platform::x11 {

class TimerQueue {
 public:
  // The finest interval: Windows raises every shorter one to this (USER_TIMER_MINIMUM), and
  // here the same floor keeps a 1 ms timer of a program from polling the server a thousand
  // times a second, so both builds step alike.
  static constexpr std::uint64_t kMinIntervalMs = 10;

  // An interval below kMinIntervalMs (zero included) counts as kMinIntervalMs.
  TimerId Start(unsigned interval_ms, std::function<void()> tick, std::uint64_t now_ms);
  void Stop(TimerId id);
  bool Empty() const { return timers_.empty(); }
  // Milliseconds until the earliest timer is due (0 when one is due), nothing without timers.
  std::optional<std::uint64_t> TimeUntilNext(std::uint64_t now_ms) const;
  // Fires every timer that is due at `now_ms`, each at most once. A tick may start and stop
  // timers, its own included, and may run the loop again: a timer whose tick is still on the
  // stack is not fired a second time inside it. Returns how many fired.
  int RunDue(std::uint64_t now_ms);

 private:
  struct Timer {
    std::uint64_t interval = 1;
    std::uint64_t due = 0;
    bool running = false;
    // Shared so a tick that stops its own timer does not destroy the function it runs in.
    std::shared_ptr<std::function<void()>> tick;
  };
  std::map<TimerId, Timer> timers_;
  TimerId next_id_ = 1;
};

}  // namespace platform::x11
