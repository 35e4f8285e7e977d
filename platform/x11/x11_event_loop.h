#pragma once
#include <signal.h>

#include <cstdint>
#include <functional>
#include <iterator>

#include "platform/event_loop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_deferred.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_timer_queue.h"

namespace platform::x11 {

// One thread: poll() waits on the X connection, a self-pipe (for Wake) and a second one that
// SIGTERM, SIGINT and SIGHUP write to, with the timeout of the earliest timer. A signal thus
// ends the program from the loop, where anything may be done, instead of from its handler,
// where next to nothing may. The signals are the loop's from construction to destruction
// (one ignored when the loop starts, as under nohup, stays ignored).
class X11EventLoop : public EventLoop {
 public:
  X11EventLoop(Connection& conn, Dispatcher& dispatch, DeferredJobs& deferred);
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
  // Runs first in the round after the signal came, before the events and timers waiting.
  void SetEndRequestHandler(std::function<void()> handler) override {
    on_end_ = std::move(handler);
  }

 private:
  static constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

  void DispatchQueuedEvents();
  void DrainWakePipe();
  void TakeEndSignals();

  Connection& conn_;
  Dispatcher& dispatch_;
  DeferredJobs& deferred_;
  TimerQueue timers_;
  int wake_read_ = -1;
  int wake_write_ = -1;
  int signal_read_ = -1;
  int signal_write_ = -1;
  // What the signals did before, given back by the destructor, and the signal pipe of an
  // outer loop that was running then.
  struct sigaction previous_[std::size(kEndSignals)] = {};
  int previous_signal_pipe_ = -1;
  std::function<void()> on_end_;
};

std::uint64_t MonotonicMs();
std::uint64_t MonotonicUs();

}  // namespace platform::x11
