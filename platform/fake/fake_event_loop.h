#pragma once
// The fake loop's clock only moves when a test moves it. Timers, scripted actions and posted
// tasks run in the order of their due time, so a test that advances the clock gets the same
// sequence of events on every run and every target.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/event_loop.h"

namespace platform::fake {

// Thrown by WaitAndDispatch when nothing is pending and nothing will ever become due, or
// when the clock has passed the stall limit: a test that forgot to script its ending fails
// instead of hanging.
class LoopStalled : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FakeEventLoop : public EventLoop {
 public:
  FakeEventLoop() = default;
  FakeEventLoop(const FakeEventLoop&) = delete;
  FakeEventLoop& operator=(const FakeEventLoop&) = delete;

  TimerId StartTimer(unsigned interval_ms, std::function<void()> tick) override;
  void StopTimer(TimerId id) override;
  // Posted tasks, scripted actions due now, then every timer due now (each once, however
  // many of its intervals have passed, as a message timer does).
  void ProcessPending() override;
  // Jumps the clock to the next thing that is due when nothing is due now.
  void WaitAndDispatch() override;
  void Wake() override { woken_ = true; }
  std::uint64_t NowMs() override { return now_; }
  std::uint64_t NowUs() override { return now_ * 1000; }
  // Jumps the clock to the deadline (rounded up to the next millisecond) or to the next
  // thing that is due, whichever is sooner, running nothing: the caller dispatches.
  void WaitUntil(std::uint64_t deadline_us) override;
  void SetPreciseWaits(bool on) override { precise_waits_ += on ? 1 : -1; }
  unsigned DoubleClickTime() override { return double_click_ms_; }
  void SetEndRequestHandler(std::function<void()> handler) override {
    on_end_ = std::move(handler);
  }

  // Test side.
  // Moves the clock in steps to each due time up to now + ms, running what is due at each.
  void AdvanceMs(std::uint64_t ms);
  // Moves the clock without running anything (time passing inside a busy handler).
  void AdvanceClock(std::uint64_t ms) { now_ += ms; }
  // Runs `action` once the clock reaches `time_ms` (absolute) or now + `delay_ms`.
  void At(std::uint64_t time_ms, std::function<void()> action);
  void After(std::uint64_t delay_ms, std::function<void()> action) {
    At(now_ + delay_ms, std::move(action));
  }
  // Runs at the next dispatch, before anything else.
  void Post(std::function<void()> task);
  void SetDoubleClickTime(unsigned ms) { double_click_ms_ = ms; }
  // The system asks the program to end (a signal arrives): runs the end request handler, as
  // the loop does on the round the request comes in.
  void RequestEnd() {
    if (on_end_) on_end_();
  }
  // WaitAndDispatch refuses to move the clock past this (virtual) time.
  void SetStallLimitMs(std::uint64_t ms) { stall_limit_ = ms; }

  int ActiveTimerCount() const { return static_cast<int>(timers_.size()); }
  bool TimerActive(TimerId id) const { return timers_.count(id) != 0; }
  std::optional<unsigned> TimerInterval(TimerId id) const;
  // How many times StartTimer was called, for checks that a timer was not restarted.
  int TimersStarted() const { return next_id_ - 1; }
  // How many SetPreciseWaits(true) are not yet undone.
  int PreciseWaits() const { return precise_waits_; }
  // How many WaitUntil calls have moved the clock.
  int DeadlineWaits() const { return deadline_waits_; }

 private:
  struct Timer {
    unsigned interval = 1;
    std::uint64_t due = 0;
    std::function<void()> tick;
  };
  struct Action {
    std::uint64_t due = 0;
    std::uint64_t seq = 0;
    std::function<void()> run;
  };
  std::optional<std::uint64_t> NextDue() const;
  bool SomethingDueNow() const;

  std::uint64_t now_ = 0;
  std::uint64_t stall_limit_ = 60 * 60 * 1000;
  unsigned double_click_ms_ = 500;
  bool woken_ = false;
  int precise_waits_ = 0;
  int deadline_waits_ = 0;
  TimerId next_id_ = 1;
  std::uint64_t next_seq_ = 0;
  std::map<TimerId, std::shared_ptr<Timer>> timers_;
  std::vector<Action> actions_;
  std::vector<std::function<void()>> posted_;
  std::function<void()> on_end_;
};

}  // namespace platform::fake
