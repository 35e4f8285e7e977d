#include "platform/fake/fake_event_loop.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform::fake {

TimerId FakeEventLoop::StartTimer(unsigned interval_ms, std::function<void()> tick) {
  auto t = std::make_shared<Timer>();
  // A zero interval would be due forever; message timers treat it as the shortest one.
  t->interval = std::max(1u, interval_ms);
  t->due = now_ + t->interval;
  t->tick = std::move(tick);
  const TimerId id = next_id_++;
  timers_.emplace(id, std::move(t));
  return id;
}

void FakeEventLoop::StopTimer(TimerId id) {
  timers_.erase(id);
}

std::optional<unsigned> FakeEventLoop::TimerInterval(TimerId id) const {
  auto it = timers_.find(id);
  if (it == timers_.end()) return std::nullopt;
  return it->second->interval;
}

void FakeEventLoop::At(std::uint64_t time_ms, std::function<void()> action) {
  actions_.push_back({time_ms, next_seq_++, std::move(action)});
}

void FakeEventLoop::Post(std::function<void()> task) {
  posted_.push_back(std::move(task));
}

void FakeEventLoop::ProcessPending() {
  woken_ = false;
  // Each list is taken out before it runs: a task may post, script or start timers, and
  // what it adds belongs to a later round.
  std::vector<std::function<void()>> tasks;
  tasks.swap(posted_);
  for (auto& task : tasks) task();

  std::vector<Action> due;
  auto split = std::stable_partition(actions_.begin(), actions_.end(),
                                     [&](const Action& a) { return a.due > now_; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(actions_.end()));
  actions_.erase(split, actions_.end());
  std::sort(due.begin(), due.end(), [](const Action& a, const Action& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& a : due) a.run();

  std::vector<std::pair<std::uint64_t, TimerId>> order;
  for (const auto& [id, t] : timers_) {
    if (t->due <= now_) order.emplace_back(t->due, id);
  }
  std::sort(order.begin(), order.end());
  for (const auto& entry : order) {
    auto it = timers_.find(entry.second);
    // Stopped (or stopped and restarted under a new id) by an earlier tick of this round.
    if (it == timers_.end() || it->second->due > now_) continue;
    // Held by a local copy: the tick may stop its own timer, which frees the map's entry.
    std::shared_ptr<Timer> t = it->second;
    t->due = now_ + t->interval;
    t->tick();
  }
}

std::optional<std::uint64_t> FakeEventLoop::NextDue() const {
  std::optional<std::uint64_t> next;
  auto consider = [&](std::uint64_t d) {
    if (!next || d < *next) next = d;
  };
  for (const auto& [id, t] : timers_) consider(t->due);
  for (const auto& a : actions_) consider(a.due);
  return next;
}

bool FakeEventLoop::SomethingDueNow() const {
  if (woken_ || !posted_.empty()) return true;
  const auto next = NextDue();
  return next && *next <= now_;
}

void FakeEventLoop::WaitAndDispatch() {
  if (!SomethingDueNow()) {
    const auto next = NextDue();
    if (!next) throw LoopStalled("fake event loop: nothing is pending and nothing is scheduled");
    if (*next > stall_limit_) {
      throw LoopStalled("fake event loop: the clock would pass the stall limit of " +
                        std::to_string(stall_limit_) + " ms");
    }
    now_ = std::max(now_, *next);
  }
  ProcessPending();
}

void FakeEventLoop::WaitUntil(std::uint64_t deadline_us) {
  if (SomethingDueNow()) return;
  const std::uint64_t deadline_ms = (deadline_us + 999) / 1000;
  if (deadline_ms <= now_) return;
  std::uint64_t until = deadline_ms;
  if (const auto next = NextDue()) until = std::min(until, *next);
  if (until > stall_limit_) {
    throw LoopStalled("fake event loop: a wait would pass the stall limit of " +
                      std::to_string(stall_limit_) + " ms");
  }
  now_ = until;
  ++deadline_waits_;
}

void FakeEventLoop::AdvanceMs(std::uint64_t ms) {
  const std::uint64_t target = now_ + ms;
  for (;;) {
    const auto next = NextDue();
    if (!posted_.empty()) {
      ProcessPending();
      continue;
    }
    if (!next || *next > target) break;
    now_ = std::max(now_, *next);
    ProcessPending();
  }
  now_ = std::max(now_, target);
}

}  // namespace platform::fake
