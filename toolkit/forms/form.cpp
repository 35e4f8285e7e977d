// TCustomForm: construction, the stored layout, properties, focus.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/resources.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/form_listener.h"
#include "toolkit/forms/forms.h"
#include "toolkit/stored/form_reader.h"

namespace tk {

TCustomForm::TCustomForm(TComponent* owner)
    : TWinControl(owner), listener_(std::make_unique<FormWindowListener>(*this)) {
  // A form is a window of its own: it starts hidden, in the face's colour, and inherits
  // nothing from a parent.
  TControl::SetVisible(false);
  SetParentColor(false);
  SetParentFont(false);
  SetColor(clBtnFace);
  Canvas().BindImage(&back_buffer_);
  if (Application) Application->AddForm(this);
}

TCustomForm::~TCustomForm() {
  SetComponentState(csDestroying, true);
  // The controls go while this is still a form, so each can tell it that it goes.
  DestroyControls();
  capture_ = hover_ = click_target_ = nullptr;
  active_control_ = nullptr;
  if (Application) Application->RemoveForm(this);
  window_.reset();
}

void TCustomForm::ReadStoredLayout(std::string_view resource) {
  ReadStoredLayout(StoredLayoutBytes(resource));
}

void TCustomForm::ReadStoredLayout(std::span<const std::uint8_t> stored) {
  if (!Application) throw std::logic_error("reading a stored form needs the application object");
  ReadForm(stored, *this, Application->Classes());
  // Scaled before any handler of the program sees the layout, so the program only ever
  // meets it at the window's scale.
  ScaleForDpi(WindowDpi());
}

void TCustomForm::ReadStoredLayout(std::string_view resource, const ClassRegistry& classes) {
  ReadForm(StoredLayoutBytes(resource), *this, classes);
  if (Application) ScaleForDpi(WindowDpi());
}

std::vector<std::uint8_t> TCustomForm::StoredLayoutBytes(std::string_view resource) {
  auto data = platform::FindResource(platform::ResourceKind::kFormStream, resource);
  if (!data) throw std::runtime_error("form resource " + std::string(resource) + " not found");
  return std::move(*data);
}

void TCustomForm::AfterConstruction() {
  if (created_) return;
  created_ = true;
  OnCreate(this);
}

void TCustomForm::BeforeDestruction() {
  if (destroyed_) return;
  destroyed_ = true;
  OnDestroy(this);
}

std::vector<TComponent*> TCustomForm::GetChildren() const {
  // In creation order: the controls the form itself holds (containers write theirs nested)
  // and the components that are not controls (timers, menus).
  // A component that another one lists as nested (a menu item in its menu) is written
  // there, not here as well.
  std::vector<TComponent*> nested;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (As<TControl>(c)) continue;
    std::vector<TComponent*> pending = c->GetChildren();
    while (!pending.empty()) {
      TComponent* n = pending.back();
      pending.pop_back();
      if (std::find(nested.begin(), nested.end(), n) != nested.end()) continue;
      nested.push_back(n);
      for (TComponent* deeper : n->GetChildren()) pending.push_back(deeper);
    }
  }
  std::vector<TComponent*> out;
  for (int i = 0; i < ComponentCount(); ++i) {
    TComponent* c = Components(i);
    if (auto* control = As<TControl>(c)) {
      if (control->Parent() == this) out.push_back(c);
    } else if (std::find(nested.begin(), nested.end(), c) == nested.end()) {
      out.push_back(c);
    }
  }
  return out;
}

void TCustomForm::SetBorderStyle(TFormBorderStyle s) {
  if (border_style_ == s) return;
  border_style_ = s;
  style_dirty_ = true;
}

void TCustomForm::SetBorderIcons(TBorderIcons icons) {
  if (border_icons_ == icons) return;
  border_icons_ = icons;
  style_dirty_ = true;
}

void TCustomForm::SetFormStyle(TFormStyle s) {
  if (form_style_ == s) return;
  form_style_ = s;
  style_dirty_ = true;
}

void TCustomForm::SetClientWidth(int w) {
  SetBounds(Left(), Top(), std::max(0, w) + frame_.left + frame_.right, Height());
}

void TCustomForm::SetClientHeight(int h) {
  SetBounds(Left(), Top(), Width(), std::max(0, h) + frame_.top + frame_.bottom);
}

void TCustomForm::SetBounds(int left, int top, int width, int height) {
  const int cw = std::max(0, width - frame_.left - frame_.right);
  const int ch = std::max(0, height - frame_.top - frame_.bottom);
  const bool resized = cw != client_width_ || ch != client_height_;
  client_width_ = cw;
  client_height_ = ch;
  TWinControl::SetBounds(left, top, width, height);
  if (resized) ResizeBackBuffer();
  if (window_ && Visible()) PlaceWindow();
}

void TCustomForm::SetIcon(const TIcon& icon) {
  icon_.Assign(icon);
  if (window_) window_->SetIcon(icon_.Image());
}

void TCustomForm::SetVisible(bool v) {
  if (Loading()) {
    // The stored layout only says how the form starts; the program shows it.
    TControl::SetVisible(v);
    return;
  }
  if (v) {
    Show();
  } else {
    Hide();
  }
}

void TCustomForm::TextChanged() {
  if (window_) window_->SetCaption(Caption());
}

void TCustomForm::FontChanged() {
  // The form's canvas writes in the form's font, as its painting expects.
  Canvas().SetFont(Font());
}

void TCustomForm::SetActiveControl(TWinControl* c) {
  if (c == active_control_) return;
  if (c && (c->GetParentForm() != this || !c->CanFocus())) return;
  TWinControl* old = active_control_;
  active_control_ = c;
  if (old) {
    old->DoExit();
    old->Invalidate();
  }
  if (c) {
    c->DoEnter();
    c->Invalidate();
  }
}

void TCustomForm::SelectNext(TabDirection direction) {
  const bool forward = direction == TabDirection::kForward;
  std::vector<TWinControl*> list = TabList();
  std::erase_if(list, [](TWinControl* w) { return !w->CanFocus(); });
  if (list.empty()) return;
  auto it = std::find(list.begin(), list.end(), active_control_);
  if (it == list.end()) {
    SetActiveControl(forward ? list.front() : list.back());
    return;
  }
  if (forward) {
    ++it;
    SetActiveControl(it == list.end() ? list.front() : *it);
  } else {
    SetActiveControl(it == list.begin() ? list.back() : *(it - 1));
  }
}

void TCustomForm::ApplyFocusOnShow() {
  if (active_control_ && active_control_->CanFocus()) return;
  active_control_ = nullptr;
  SelectNext(TabDirection::kForward);
}

namespace {

// Whether `x` is `c` or lies inside it.
bool Within(const TControl* x, const TControl* c) {
  for (const TControl* p = x; p; p = p->Parent()) {
    if (p == c) return true;
  }
  return false;
}

// A control taken off the form draws into its back buffer no more.
void Unbind(TControl* c) {
  if (TCanvas* canvas = c->ControlCanvas()) {
    canvas->BindImage(nullptr);
    canvas->on_changed = nullptr;
  }
  if (auto* w = As<TWinControl>(c)) {
    for (int i = 0; i < w->ControlCount(); ++i) Unbind(w->Controls(i));
  }
}

}  // namespace

void TCustomForm::ControlDestroying(TControl* c) {
  // Also called for a control taken off the form while it lives on, with all it holds.
  Unbind(c);
  if (capture_ && Within(capture_, c)) {
    capture_ = nullptr;
    if (window_) window_->SetCapture(false);
  }
  if (hover_ && Within(hover_, c)) hover_ = nullptr;
  if (click_target_ && Within(click_target_, c)) click_target_ = nullptr;
  if (dispatching_ && Within(dispatching_, c)) dispatching_ = nullptr;
  if (active_control_ && Within(active_control_, c)) active_control_ = nullptr;
}

void TCustomForm::ControlUnavailable(TControl* c) {
  // Whatever sits inside the control that went goes with it.
  auto within = [c](TControl* x) { return Within(x, c); };
  if (capture_ && within(capture_)) {
    capture_ = nullptr;
    if (window_) window_->SetCapture(false);
  }
  if (hover_ && within(hover_)) {
    TControl* h = hover_;
    hover_ = nullptr;
    h->MouseLeave();
  }
  if (click_target_ && within(click_target_)) click_target_ = nullptr;
  if (active_control_ && within(active_control_)) {
    active_control_ = nullptr;
    if (Visible()) SelectNext(TabDirection::kForward);
  }
}

}  // namespace tk
