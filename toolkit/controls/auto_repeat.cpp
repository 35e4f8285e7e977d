#include "toolkit/controls/auto_repeat.h"

#include "toolkit/forms/application.h"

namespace tk {

void AutoRepeat::Start() {
  Stop();
  if (!Application) return;
  loop_ = &Application->Platform().Loop();
  Arm(kFirstDelayMs);
}

void AutoRepeat::Stop() {
  if (id_ && loop_) loop_->StopTimer(*id_);
  id_.reset();
}

void AutoRepeat::Arm(unsigned ms) {
  if (id_) loop_->StopTimer(*id_);
  id_ = loop_->StartTimer(ms, [this, ms] {
    // After the first delay the steps come at the shorter interval.
    if (ms != kIntervalMs) Arm(kIntervalMs);
    Tick();
  });
}

void AutoRepeat::Tick() {
  // The step may free the control that owns this object, and this object with it: the step
  // runs from a copy, and nothing is touched after it.
  const std::function<void()> step = step_;
  TApplication::Dispatch([&step] { step(); });
}

}  // namespace tk
