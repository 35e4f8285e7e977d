// TCustomForm: showing, hiding, modal loops and closing.
#include <algorithm>
#include <stdexcept>

#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/hint_controller.h"

namespace tk {
namespace {

// Centred on `area` (integer halves, toward zero) for an outer size of w x h.
gfx::Point CentreOn(const gfx::Rect& area, int w, int h) {
  return {area.left + area.Width() / 2 - w / 2, area.top + area.Height() / 2 - h / 2};
}

}  // namespace

void TCustomForm::Show() {
  AnimateShow(platform::ShowAnimation::kNone);
}

void TCustomForm::AnimateShow(platform::ShowAnimation animation) {
  if (!Application || destroyed_) return;
  platform::NativeWindow* w = Handle();
  if (!w) return;
  const bool was_visible = Visible();
  // A form built by code rather than read from a layout is scaled when it first shows.
  if (!was_visible) ScaleForDpi(WindowDpi());
  EnsurePixels();
  if (!was_visible) {
    switch (position_) {
      case poScreenCenter:
      case poDesktopCenter: {
        const gfx::Point p =
            CentreOn(Application->Platform().GetDesktop().PrimaryMonitor(), Width(), Height());
        TWinControl::SetBounds(p.x, p.y, Width(), Height());
        break;
      }
      case poMainFormCenter:
      case poOwnerFormCenter: {
        TCustomForm* main = Application->MainForm();
        if (main && main != this && main->Visible()) {
          const gfx::Point p = CentreOn(main->BoundsRect(), Width(), Height());
          TWinControl::SetBounds(p.x, p.y, Width(), Height());
        }
        break;
      }
      default:
        break;
    }
    TControl::SetVisible(true);
    OnShow(this);
    if (destroyed_ || !Visible()) return;  // OnShow may close or hide it again
    ApplyFocusOnShow();
    // OnShow may have shown the window itself, with an animation of its own.
    if (w->Visible()) return;
  }
  if (!w->Visible()) PlaceWindow();
  // Painted before the window can appear, so nothing stale flashes up with it.
  PaintForShow();
  w->Show(animation, back_buffer_);
}

void TCustomForm::Hide() {
  if (!Visible()) return;
  if (Application) Application->Hints().Cancel();
  ReleaseCapture();
  if (hover_) {
    TControl* h = hover_;
    hover_ = nullptr;
    h->MouseLeave();
  }
  TControl::SetVisible(false);
  if (window_) window_->Hide();
  OnHide(this);
}

TModalResult TCustomForm::ShowModal() {
  if (!Application) throw std::logic_error("a modal form needs the application object");
  // Owned by the form that is active now, so it stays above that one even when it is a
  // stay-on-top form.
  return RunModal(Screen()->ActiveForm());
}

TModalResult TCustomForm::ShowModal(TCustomForm& owner) {
  return RunModal(&owner);
}

TModalResult TCustomForm::RunModal(TCustomForm* owner) {
  if (!Application) throw std::logic_error("a modal form needs the application object");
  if (modal_ || Visible()) throw std::logic_error("cannot make a visible window modal");
  Application->Hints().Cancel();
  if (owner == this || (owner && !owner->Visible())) owner = nullptr;
  platform::NativeWindow* w = Handle();
  if (w) w->SetOwner(owner && owner->HasWindow() ? owner->Handle() : nullptr);

  // Every other shown form is disabled: deaf to input and to close requests.
  modal_disabled_.clear();
  for (TCustomForm* f : Application->Forms()) {
    if (f == this || !f->Visible() || !f->Enabled()) continue;
    f->SetEnabled(false);
    if (f->window_) f->window_->SetEnabled(false);
    modal_disabled_.push_back(f);
  }

  modal_ = true;
  modal_result_ = mrNone;
  try {
    Show();
    while (modal_) {
      Application->HandleMessage();
      if (Application->Terminated() && modal_result_ == mrNone) modal_result_ = mrCancel;
      // Seen here, after the handler that set it has returned: the close completes now.
      if (modal_result_ != mrNone) CloseModal();
    }
  } catch (...) {
    modal_ = false;
    EnableModalDisabled();
    if (Visible()) Hide();
    throw;
  }
  return modal_result_;
}

void TCustomForm::EnableModalDisabled() {
  std::vector<TCustomForm*> forms;
  forms.swap(modal_disabled_);
  if (!Application) return;
  for (TCustomForm* f : forms) {
    // A form freed meanwhile is no longer among the application's forms.
    const auto& all = Application->Forms();
    if (std::find(all.begin(), all.end(), f) == all.end()) continue;
    f->SetEnabled(true);
    if (f->window_) f->window_->SetEnabled(true);
  }
}

void TCustomForm::CloseModal() {
  TCloseAction action = caHide;
  OnClose(this, action);
  if (action == caNone && !Application->Terminated()) {
    // The form refused: it stays up and the loop goes on.
    modal_result_ = mrNone;
    return;
  }
  modal_ = false;
  // The others take input again before this one goes, so the activation falls back to the
  // form that opened it.
  EnableModalDisabled();
  Hide();
  if (action == caFree) Release();
}

void TCustomForm::Close() {
  if (modal_) {
    // The modal loop completes the close once the running handler has returned.
    modal_result_ = mrCancel;
    return;
  }
  if (closing_) return;
  closing_ = true;
  DoClose();
  closing_ = false;
}

void TCustomForm::DoClose() {
  const bool is_main = Application && Application->MainForm() == this;
  TCloseAction action = caHide;
  OnClose(this, action);
  if (action == caNone) return;
  if (is_main) {
    // Closing the main form ends the program; the application frees the forms.
    Application->Terminate();
    Hide();
    return;
  }
  switch (action) {
    case caHide:
      Hide();
      break;
    case caMinimize:
      if (window_) window_->Minimize();
      break;
    case caFree:
      Release();
      break;
    case caNone:
      break;
  }
}

void TCustomForm::Release() {
  Hide();
  if (Application) Application->ReleaseForm(this);
}

}  // namespace tk
