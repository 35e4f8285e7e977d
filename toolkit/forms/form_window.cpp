// TCustomForm and its native window: frame, placement, window menu, system commands,
// activation.
#include <algorithm>

#include "toolkit/forms/application.h"
#include "toolkit/forms/form_listener.h"
#include "toolkit/forms/forms.h"
#include "toolkit/forms/hint_controller.h"
#include "toolkit/forms/timer.h"

namespace tk {

platform::WindowStyle TCustomForm::StyleForWindow() const {
  platform::WindowStyle s;
  switch (border_style_) {
    case bsNone:
      s.frame = platform::FrameStyle::kNone;
      break;
    case bsDialog:
      s.frame = platform::FrameStyle::kDialog;
      break;
    case bsSingle:
    case bsSizeable:
    case bsToolWindow:
    case bsSizeToolWin:
      s.frame = platform::FrameStyle::kSingle;
      break;
  }
  // A dialog frame has no minimize box whatever the icons say.
  s.minimize_box = border_style_ != bsDialog && (border_icons_ & biMinimize) != 0;
  s.stay_on_top = form_style_ == fsStayOnTop;
  return s;
}

platform::NativeWindow* TCustomForm::Handle() {
  // A frame that changed while the window was hidden is taken on by making it anew, but
  // never from inside one of that window's own callbacks.
  if (window_ && (style_dirty_ || window_gone_) && !window_->Visible() && window_callbacks_ == 0) {
    window_gone_ = false;
    window_.reset();
    LayoutChanged();
  }
  if (!window_ && Application && !destroyed_) CreateWindowNow();
  return window_.get();
}

void TCustomForm::CreateWindowNow() {
  // The client size is what the form keeps; the frame comes with the window.
  window_ = Application->Platform().CreateNativeWindow(StyleForWindow(), listener_.get());
  style_dirty_ = false;
  window_->SetCaption(Caption());
  window_->SetTaskbarTitle(Application->Title());
  if (!icon_.Empty()) window_->SetIcon(icon_.Image());
  for (const platform::MenuEntry& e : appended_menu_) window_->AppendMenuItem(e.command, e.text);
  for (const auto& [command, enabled] : menu_states_) window_->EnableMenuItem(command, enabled);
  // A window manager may take a while to tell the frame: a form being read takes it once it
  // is read (Loaded), so the answer comes while the controls are read.
  if (!Loading()) TakeFrame(window_->FrameExtents());
  LayoutChanged();
}

void TCustomForm::OwnPropertiesRead() {
  // The frame style is known now: the window is made here, and a window manager works on
  // its frame while the controls are read.
  Handle();
}

void TCustomForm::Loaded() {
  if (window_) TakeFrame(window_->FrameExtents());
  TWinControl::Loaded();
}

void TCustomForm::TakeFrame(const gfx::Rect& frame) {
  frame_ = frame;
  TWinControl::SetBounds(Left(), Top(), client_width_ + frame.left + frame.right,
                         client_height_ + frame.top + frame.bottom);
}

gfx::Point TCustomForm::ClientOrigin() const {
  if (window_ && window_->Visible()) {
    const gfx::Rect c = window_->ClientRect();
    return {c.left, c.top};
  }
  return {Left() + frame_.left, Top() + frame_.top};
}

void TCustomForm::PlaceWindow() {
  if (!window_) return;
  window_->SetClientRect(
      gfx::Rect::FromSize(Left() + frame_.left, Top() + frame_.top, client_width_, client_height_));
}

void TCustomForm::AppendMenuItem(unsigned command, std::string_view text) {
  // A window made by Handle() takes the entries recorded so far, so it must exist before
  // this one is recorded, or the entry would be appended twice.
  platform::NativeWindow* w = Handle();
  appended_menu_.push_back({command, std::string(text), true});
  if (w) w->AppendMenuItem(command, text);
}

void TCustomForm::EnableMenuItem(unsigned command, bool enabled) {
  platform::NativeWindow* w = Handle();
  auto it = std::find_if(menu_states_.begin(), menu_states_.end(),
                         [&](const auto& s) { return s.first == command; });
  if (it != menu_states_.end()) {
    it->second = enabled;
  } else {
    menu_states_.emplace_back(command, enabled);
  }
  if (w) w->EnableMenuItem(command, enabled);
}

std::vector<platform::MenuEntry> TCustomForm::MenuEntries() const {
  if (window_) return window_->MenuEntries();
  std::vector<platform::MenuEntry> out = appended_menu_;
  for (auto& e : out) {
    for (const auto& [command, enabled] : menu_states_) {
      if (command == e.command) e.enabled = enabled;
    }
  }
  return out;
}

bool TCustomForm::CloseGreyed() const {
  for (const auto& [command, enabled] : menu_states_) {
    if (command == platform::syscmd::kClose) return !enabled;
  }
  return false;
}

bool TCustomForm::InputAllowed() const {
  // Behind a modal dialog a form hears nothing, whatever the window system still sends.
  return Enabled() && !closing_ && (!window_ || Visible());
}

void TCustomForm::SystemCommand(unsigned command) {
  if (platform::NativeWindow* w = Handle()) w->DefaultSysCommand(command);
}

void TCustomForm::HandleSysCommand(unsigned command) {
  if (!Enabled()) return;
  if (command == platform::syscmd::kClose && CloseGreyed()) return;
  SystemCommand(command);
}

void TCustomForm::HandleCloseRequest() {
  // The system's close comes here from the default handling of the close command, the
  // frame button and Alt+F4; a greyed close entry switches all of them off.
  if (!Enabled() || CloseGreyed()) return;
  Close();
}

void TCustomForm::HandleActivate(bool active) {
  if (active_ == active) return;
  active_ = active;
  if (Application) Application->FormActivated(this, active);
  if (active) {
    OnActivate(this);
    BringModalForward();
  } else {
    if (Application) Application->Hints().Cancel();
    OnDeactivate(this);
  }
}

void TCustomForm::HandleWindowDestroyed() {
  window_gone_ = true;
  if (!Application) return;
  if (Application->MainForm() == this) {
    // As the end of the session: the drawings go first, then the loops on the stack return.
    Application->EndProgram();
    Hide();
    return;
  }
  // The form ends as if closed, and nothing of it runs on: its timers stop, and it hears that
  // it lost the activation, which no window system reports for a window that vanished.
  for (int i = 0; i < ComponentCount(); ++i) {
    if (auto* t = As<TTimer>(Components(i))) t->SetEnabled(false);
  }
  HandleActivate(false);
  if (modal_) {
    modal_result_ = mrCancel;
  } else {
    Hide();
  }
}

void TCustomForm::BringModalForward() {
  // A window manager may activate a form that a modal dialog has disabled (a click on it);
  // the dialog comes forward instead, as Windows does it, and our program stays active.
  if (!Application) return;
  for (TCustomForm* f : Application->Forms()) {
    if (f == this || !f->modal_ || !f->Visible()) continue;
    const auto& disabled = f->modal_disabled_;
    if (std::find(disabled.begin(), disabled.end(), this) == disabled.end()) continue;
    f->BringToFront();
    return;
  }
}

void TCustomForm::HandleWindowMenuRequest(gfx::Point screen) {
  if (!InputAllowed() || !Application || !Application->Menus()) return;
  const std::optional<unsigned> chosen =
      Application->Menus()->OpenWindowMenu(MenuEntries(), screen);
  // A chosen entry arrives like one picked from the system's own menu.
  if (chosen) HandleSysCommand(*chosen);
}

void TCustomForm::HandleMoved(gfx::Point client) {
  // Recorded without moving the window back: it is already there.
  TWinControl::SetBounds(client.x - frame_.left, client.y - frame_.top, Width(), Height());
}

void TCustomForm::HandleFrameExtents(const gfx::Rect& frame) {
  // The client area stays where it is: the outer rectangle grows around it.
  const gfx::Point origin = ClientOrigin();
  frame_ = frame;
  TWinControl::SetBounds(origin.x - frame.left, origin.y - frame.top,
                         client_width_ + frame.left + frame.right,
                         client_height_ + frame.top + frame.bottom);
}

void TCustomForm::HandleExpose(const gfx::Rect& r) {
  // Answered at once: the window system may be in a loop of its own (a move, a menu) in
  // which our loop does not run.
  MarkPresent(r);
  UpdateNow();
}

void TCustomForm::BringToFront() {
  if (window_) window_->BringToFront();
}

}  // namespace tk
