#include "platform/x11/x11_event_loop.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>

#include "platform/platform.h"

namespace platform::x11 {
namespace {

// The write end of the running loop's signal pipe. A signal handler reaches nothing but
// globals, so this one number has to be one; everything else of the pipe is the loop's.
std::atomic<int> signal_pipe_write{-1};
static_assert(std::atomic<int>::is_always_lock_free, "read from a signal handler");

// Only async-signal-safe work: one write() of the signal's number, errno kept.
extern "C" void OnEndSignal(int sig) {
  const int saved = errno;
  const int fd = signal_pipe_write.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char c = static_cast<char>(sig);
    ssize_t ignored = write(fd, &c, 1);
    (void)ignored;
  }
  errno = saved;
}

void MakePipe(int& read_end, int& write_end, const char* what) {
  int fds[2];
  // Close-on-exec so a program started by the shell service does not keep our pipe open.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw PlatformError(what);
  read_end = fds[0];
  write_end = fds[1];
}

}  // namespace

std::uint64_t MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
         static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
}

std::uint64_t MonotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::uint64_t>(ts.tv_sec) * 1000000u +
         static_cast<std::uint64_t>(ts.tv_nsec) / 1000u;
}

X11EventLoop::X11EventLoop(Connection& conn, Dispatcher& dispatch, DeferredJobs& deferred)
    : conn_(conn), dispatch_(dispatch), deferred_(deferred) {
  MakePipe(wake_read_, wake_write_, "cannot create the wake pipe");
  try {
    MakePipe(signal_read_, signal_write_, "cannot create the signal pipe");
  } catch (...) {
    close(wake_read_);
    close(wake_write_);
    throw;
  }
  previous_signal_pipe_ = signal_pipe_write.exchange(signal_write_);
  struct sigaction action {};
  action.sa_handler = OnEndSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int sig : kEndSignals) sigaddset(&action.sa_mask, sig);
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    sigaction(kEndSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) continue;
    sigaction(kEndSignals[i], &action, nullptr);
  }
}

X11EventLoop::~X11EventLoop() {
  for (std::size_t i = 0; i < std::size(kEndSignals); ++i) {
    sigaction(kEndSignals[i], &previous_[i], nullptr);
  }
  signal_pipe_write.store(previous_signal_pipe_);
  close(signal_read_);
  close(signal_write_);
  close(wake_read_);
  close(wake_write_);
}

TimerId X11EventLoop::StartTimer(unsigned interval_ms, std::function<void()> tick) {
  return timers_.Start(interval_ms, std::move(tick), NowMs());
}

void X11EventLoop::StopTimer(TimerId id) {
  timers_.Stop(id);
}

std::uint64_t X11EventLoop::NowMs() {
  return MonotonicMs();
}

void X11EventLoop::DispatchQueuedEvents() {
  Display* dpy = conn_.dpy();
  // Rounds, not one long drain: a handler that makes a round trip (the focus check does)
  // queues the events the server sent before the reply, and they belong to this batch. The
  // bound keeps a handler that keeps generating events from starving the timers.
  for (int round = 0; round < 16; ++round) {
    int queued = XEventsQueued(dpy, QueuedAfterFlush);
    if (queued <= 0) break;
    while (queued-- > 0 && XPending(dpy) > 0) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      dispatch_.Dispatch(ev);
    }
  }
  deferred_.RunDeferred();
}

void X11EventLoop::DrainWakePipe() {
  char buf[64];
  while (read(wake_read_, buf, sizeof buf) > 0) {
  }
}

void X11EventLoop::TakeEndSignals() {
  char buf[64];
  bool any = false;
  while (read(signal_read_, buf, sizeof buf) > 0) any = true;
  if (any && on_end_) on_end_();
}

void X11EventLoop::ProcessPending() {
  // First, so that nothing waiting in this round (a timer's tick, a motion) draws on the
  // screen before the program hears it is to end.
  TakeEndSignals();
  DispatchQueuedEvents();
  timers_.RunDue(NowMs());
  DrainWakePipe();
  XFlush(conn_.dpy());
}

void X11EventLoop::WaitAndDispatch() {
  Display* dpy = conn_.dpy();
  if (XEventsQueued(dpy, QueuedAfterFlush) == 0) {
    auto wait = timers_.TimeUntilNext(NowMs());
    if (!wait || *wait > 0) {
      pollfd fds[3] = {
          {ConnectionNumber(dpy), POLLIN, 0}, {wake_read_, POLLIN, 0}, {signal_read_, POLLIN, 0}};
      int timeout = wait ? static_cast<int>(std::min<std::uint64_t>(*wait, INT_MAX)) : -1;
      // A signal interrupts the wait after writing to its pipe: the next poll sees it.
      while (poll(fds, 3, timeout) < 0 && errno == EINTR) {
      }
    }
  }
  ProcessPending();
}

std::uint64_t X11EventLoop::NowUs() {
  return MonotonicUs();
}

void X11EventLoop::WaitUntil(std::uint64_t deadline_us) {
  Display* dpy = conn_.dpy();
  if (XEventsQueued(dpy, QueuedAfterFlush) != 0) return;
  const std::uint64_t now = MonotonicUs();
  if (now >= deadline_us) return;
  std::uint64_t wait_us = deadline_us - now;
  if (const auto timer_ms = timers_.TimeUntilNext(now / 1000)) {
    wait_us = std::min<std::uint64_t>(wait_us, *timer_ms * 1000);
  }
  if (wait_us == 0) return;
  pollfd fds[3] = {
      {ConnectionNumber(dpy), POLLIN, 0}, {wake_read_, POLLIN, 0}, {signal_read_, POLLIN, 0}};
  // The time left is taken from the monotonic deadline again after a signal, so an
  // interrupted wait neither ends early nor runs long.
  const std::uint64_t until = now + wait_us;
  for (;;) {
    const std::uint64_t t = MonotonicUs();
    if (t >= until) return;
    const std::uint64_t left = until - t;
    timespec ts{static_cast<time_t>(left / 1000000u), static_cast<long>(left % 1000000u) * 1000};
    if (ppoll(fds, 3, &ts, nullptr) >= 0 || errno != EINTR) return;
  }
}

void X11EventLoop::Wake() {
  // write() is safe from a signal handler or another thread; a full pipe already wakes.
  char c = 1;
  ssize_t ignored = write(wake_write_, &c, 1);
  (void)ignored;
}

}  // namespace platform::x11
