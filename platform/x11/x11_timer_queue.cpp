#include "platform/x11/x11_timer_queue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform::x11 {

TimerId TimerQueue::Start(unsigned interval_ms, std::function<void()> tick, std::uint64_t now_ms) {
  while (next_id_ <= 0 || timers_.count(next_id_)) {
    next_id_ = next_id_ <= 0 ? 1 : next_id_ + 1;
  }
  TimerId id = next_id_++;
  Timer t;
  t.interval = std::max<std::uint64_t>(interval_ms, kMinIntervalMs);
  t.due = now_ms + t.interval;
  t.tick = std::make_shared<std::function<void()>>(std::move(tick));
  timers_.emplace(id, std::move(t));
  return id;
}

void TimerQueue::Stop(TimerId id) {
  timers_.erase(id);
}

std::optional<std::uint64_t> TimerQueue::TimeUntilNext(std::uint64_t now_ms) const {
  std::optional<std::uint64_t> best;
  for (const auto& [id, t] : timers_) {
    if (t.running) continue;
    std::uint64_t wait = t.due > now_ms ? t.due - now_ms : 0;
    if (!best || wait < *best) best = wait;
  }
  return best;
}

int TimerQueue::RunDue(std::uint64_t now_ms) {
  std::vector<std::pair<std::uint64_t, TimerId>> due;
  for (const auto& [id, t] : timers_) {
    if (!t.running && t.due <= now_ms) due.emplace_back(t.due, id);
  }
  std::sort(due.begin(), due.end());
  int fired = 0;
  for (const auto& [when, id] : due) {
    auto it = timers_.find(id);
    // Stopped by an earlier tick, or fired already by a loop that a tick ran.
    if (it == timers_.end() || it->second.running || it->second.due > now_ms) continue;
    // The next tick counts from now: a late loop does not make up missed ticks in a burst.
    it->second.due = now_ms + it->second.interval;
    it->second.running = true;
    std::shared_ptr<std::function<void()>> tick = it->second.tick;
    (*tick)();
    ++fired;
    // The tick may have stopped the timer, or stopped it and started another with the same
    // number: only the timer that ran is marked idle again.
    auto after = timers_.find(id);
    if (after != timers_.end() && after->second.tick == tick) after->second.running = false;
  }
  return fired;
}

}  // namespace platform::x11
