#pragma once
// How the tests wait for something that happens on its own time (a window manager placing a
// window, a virtual desktop painting late, a child process ending): for the condition
// itself, with a deadline, returning as soon as it holds. A fixed sleep would either waste
// its time or, on a loaded machine, be too short. Where a test checks that something does
// NOT happen, there is nothing to wait for: `AllowTimeForWhatMustNotHappen` says so.
// Platform-free, so the Windows tests share it.
#include <chrono>
#include <thread>
#include <type_traits>
#include <utility>

namespace kest::waits {

using namespace std::chrono_literals;

// The time from now to `end`, nothing once it has passed: what is left of a deadline for the
// next of several waits.
inline std::chrono::milliseconds Left(std::chrono::steady_clock::time_point end) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  return left < 0ms ? 0ms : left;
}

// Calls `done` until it is true or the timeout passes (re-checking every `every`); whether it
// became true.
template <typename F>
bool Until(F done, std::chrono::milliseconds timeout = 5000ms,
           std::chrono::milliseconds every = 20ms) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(every);
  }
}

template <typename T>
struct Steady {
  T value;             // the last reading
  bool still = false;  // whether it stopped changing before the deadline
};

// Reads `read` until two readings `gap` apart agree (the screen has stopped changing, the
// windows stand still) or the timeout passes; gives the last reading.
template <typename F>
auto UntilSteady(F read, std::chrono::milliseconds gap = 100ms,
                 std::chrono::milliseconds timeout = 5000ms) -> Steady<std::invoke_result_t<F&>> {
  const auto end = std::chrono::steady_clock::now() + timeout;
  Steady<std::invoke_result_t<F&>> last{read(), false};
  for (;;) {
    std::this_thread::sleep_for(gap);
    auto now = read();
    if (now == last.value) return {std::move(now), true};
    last.value = std::move(now);
    if (std::chrono::steady_clock::now() > end) return last;
  }
}

// A bounded wait that stands for "nothing happens": gives the program under test `time` to
// do what it must not (jump back, leave a trail, run on), for the check after it to see.
inline void AllowTimeForWhatMustNotHappen(std::chrono::milliseconds time) {
  std::this_thread::sleep_for(time);
}

}  // namespace kest::waits
