#include "toolkit/forms/hint_controller.h"

#include <algorithm>

#include "gfx/dpi_scale.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/control.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/hint_window.h"

namespace tk {
namespace {

// Below the pointer, clear of the arrow.
constexpr int kBelowPointer = 20;

bool WantsHint(const TControl* c) {
  return c && c->EffectiveShowHint() && !c->Hint().empty();
}

}  // namespace

HintController::HintController(TApplication& app) : app_(app) {}

HintController::~HintController() {
  StopTimers();
}

void HintController::StopTimers() {
  platform::EventLoop& loop = app_.Platform().Loop();
  if (pause_timer_) loop.StopTimer(*pause_timer_);
  if (hide_timer_) loop.StopTimer(*hide_timer_);
  pause_timer_.reset();
  hide_timer_.reset();
}

bool HintController::Showing() const {
  return window_ && window_->Visible();
}

void HintController::PointerOver(TControl* c, gfx::Point screen) {
  pointer_ = screen;
  if (c == control_) return;
  Hide();
  control_ = c;
  done_for_control_ = false;
  if (!WantsHint(c)) return;
  pause_timer_ =
      app_.Platform().Loop().StartTimer(static_cast<unsigned>(std::max(1, app_.HintPause())),
                                        [this] { TApplication::Dispatch([this] { Show(); }); });
}

void HintController::Cancel() {
  Hide();
  done_for_control_ = true;
}

void HintController::ControlGone(TControl* c) {
  if (c != control_) return;
  Hide();
  control_ = nullptr;
}

void HintController::Show() {
  StopTimers();
  if (done_for_control_ || !WantsHint(control_)) return;
  done_for_control_ = true;
  text_ = control_->Hint();
  if (!window_) window_ = std::make_unique<HintWindow>(app_.Platform());
  const TCustomForm* form = control_->GetParentForm();
  window_->ShowAt(text_, {pointer_.x, pointer_.y + kBelowPointer}, pointer_,
                  form ? form->Dpi() : gfx::kDesignDpi);
  hide_timer_ =
      app_.Platform().Loop().StartTimer(static_cast<unsigned>(std::max(1, app_.HintHidePause())),
                                        [this] { TApplication::Dispatch([this] { Hide(); }); });
}

void HintController::Hide() {
  StopTimers();
  if (window_) window_->Hide();
}

}  // namespace tk
