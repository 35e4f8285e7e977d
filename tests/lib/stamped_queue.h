#pragma once
// A queue between a reader thread that stamps what it reads and the thread that waits for it.
#include <time.h>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace kest::testlib {

inline double MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

template <typename T>
class StampedQueue {
 public:
  void Push(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    changed_.notify_all();
  }
  // No more items will come: waits end at once when the queue is empty.
  void End() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    changed_.notify_all();
  }
  // The next item, waiting until `deadline_ms` (MonotonicMs) at most.
  std::optional<T> Next(double deadline_ms) {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (!items_.empty()) {
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
      }
      const double left = deadline_ms - MonotonicMs();
      if (ended_ || left <= 0) return std::nullopt;
      changed_.wait_for(lock, std::chrono::duration<double, std::milli>(left));
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<T> items_;
  bool ended_ = false;
};

}  // namespace kest::testlib
