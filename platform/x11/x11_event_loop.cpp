#include "platform/x11/x11_event_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/platform.h"

namespace platform::x11 {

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

X11EventLoop::X11EventLoop(Connection& conn) : conn_(conn) {
  int fds[2];
  // Close-on-exec so a program started by the shell service does not keep our pipe open.
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw PlatformError("cannot create the wake pipe");
  wake_read_ = fds[0];
  wake_write_ = fds[1];
}

X11EventLoop::~X11EventLoop() {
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
      conn_.Dispatch(ev);
    }
  }
  conn_.RunDeferred();
}

void X11EventLoop::DrainWakePipe() {
  char buf[64];
  while (read(wake_read_, buf, sizeof buf) > 0) {
  }
}

void X11EventLoop::ProcessPending() {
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
      pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {wake_read_, POLLIN, 0}};
      int timeout = wait ? static_cast<int>(std::min<std::uint64_t>(*wait, INT_MAX)) : -1;
      while (poll(fds, 2, timeout) < 0 && errno == EINTR) {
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
  pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {wake_read_, POLLIN, 0}};
  // The time left is taken from the monotonic deadline again after a signal, so an
  // interrupted wait neither ends early nor runs long.
  const std::uint64_t until = now + wait_us;
  for (;;) {
    const std::uint64_t t = MonotonicUs();
    if (t >= until) return;
    const std::uint64_t left = until - t;
    timespec ts{static_cast<time_t>(left / 1000000u), static_cast<long>(left % 1000000u) * 1000};
    if (ppoll(fds, 2, &ts, nullptr) >= 0 || errno != EINTR) return;
  }
}

void X11EventLoop::Wake() {
  // write() is safe from a signal handler or another thread; a full pipe already wakes.
  char c = 1;
  ssize_t ignored = write(wake_write_, &c, 1);
  (void)ignored;
}

}  // namespace platform::x11
