#include "toolkit/forms/timer.h"

#include "toolkit/forms/application.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  UpdateTimer();
}

TTimer::~TTimer() {
  *alive_ = false;
  Stop();
}

void TTimer::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned ms) {
  if (interval_ == ms) return;
  interval_ = ms;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::Stop() {
  if (id_ && loop_) loop_->StopTimer(*id_);
  id_.reset();
}

void TTimer::UpdateTimer() {
  // A changed interval takes effect from now, as with the classic timer.
  Stop();
  if (Loading() || !enabled_ || interval_ == 0 || !Application) return;
  loop_ = &Application->Platform().Loop();
  id_ = loop_->StartTimer(interval_, [this] { Tick(); });
}

void TTimer::Tick() {
  // The loops still on the stack of an ended program run only to return.
  if (in_tick_ || (Application && Application->Terminated())) return;
  std::shared_ptr<bool> alive = alive_;
  in_tick_ = true;
  TApplication::Dispatch([this] { OnTimer(this); });
  if (*alive) in_tick_ = false;
}

const ClassInfo& TTimer::StaticClass() {
  static const ClassInfo info = ClassBuilder<TTimer>("TTimer", &TComponent::StaticClass())
                                    .Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled, true)
                                    .Int("Interval", &TTimer::Interval, &TTimer::SetInterval, 1000)
                                    .Event("OnTimer", &TTimer::OnTimer)
                                    .Build();
  return info;
}

}  // namespace tk
