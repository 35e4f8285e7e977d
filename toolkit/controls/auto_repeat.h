#pragma once
// The repeat of a held button, as the platform's spin buttons do it: the press makes its own
// step (the caller's), then after a first delay the step comes again at every interval until
// Stop. The timer goes with the object, so a control that is freed while held stops it.
#include <functional>
#include <optional>
#include <utility>

#include "platform/event_loop.h"

namespace tk {

class AutoRepeat {
 public:
  static constexpr unsigned kFirstDelayMs = 400;
  static constexpr unsigned kIntervalMs = 100;

  explicit AutoRepeat(std::function<void()> step) : step_(std::move(step)) {}
  ~AutoRepeat() { Stop(); }
  AutoRepeat(const AutoRepeat&) = delete;
  AutoRepeat& operator=(const AutoRepeat&) = delete;

  // Starts over: the next step follows after the first delay. Nothing without an application.
  void Start();
  void Stop();
  bool Running() const { return id_.has_value(); }

 private:
  void Arm(unsigned ms);
  void Tick();

  std::function<void()> step_;
  platform::EventLoop* loop_ = nullptr;
  std::optional<platform::TimerId> id_;
};

}  // namespace tk
