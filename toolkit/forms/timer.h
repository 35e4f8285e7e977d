#pragma once
// TTimer: a message timer of the application's loop. It runs while Enabled and Interval is
// above 0. A tick that is still running is not entered again (its
// handler may pump messages in a loop while further ticks fall due), and switching the
// timer off or on from inside OnTimer is safe.
#include <memory>
#include <optional>

#include "platform/event_loop.h"
#include "toolkit/model/component.h"
#include "toolkit/model/types.h"

namespace tk {

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  // Milliseconds; 1 runs as often as the platform allows, 0 stops the timer.
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned ms);
  // Whether the platform timer is armed now.
  bool Running() const { return id_.has_value(); }

  void Loaded() override;

  TNotifyEvent OnTimer;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 private:
  void UpdateTimer();
  void Tick();
  void Stop();

  bool enabled_ = true;
  unsigned interval_ = 1000;
  std::optional<platform::TimerId> id_;
  platform::EventLoop* loop_ = nullptr;
  bool in_tick_ = false;
  // Cleared when the timer goes, so a tick whose handler freed it stops touching it.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tk
