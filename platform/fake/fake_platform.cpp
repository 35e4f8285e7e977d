#include "platform/fake/fake_platform.h"

#include <algorithm>

#include "platform/common/classic_colors.h"

namespace platform::fake {

FakePlatform::FakePlatform(Size screen) : desktop_(screen), figures_(loop_) {
  // A program that moves one of its own windows hears of it, as from the window system.
  desktop_.SetMovedHook([this](WindowId id) {
    if (FakeNativeWindow* w = Window(id)) {
      const Rect c = w->ClientRect();
      w->Listener()->OnMoved({c.left, c.top});
    }
  });
}

FakePlatform::~FakePlatform() {
  // Windows still open belong to a toolkit that outlives us by mistake; cut them loose so
  // their destructors do not call back into a dead platform.
  for (auto& [id, w] : windows_) w->Detach();
  windows_.clear();
}

std::unique_ptr<NativeWindow> FakePlatform::CreateNativeWindow(const WindowStyle& style,
                                                               WindowListener* listener) {
  const WindowId id = next_window_id_++;
  auto w = std::make_unique<FakeNativeWindow>(*this, id, style, listener);
  FakeWindowSpec desc;
  desc.id = id;
  desc.visible = false;
  desc.topmost = style.stay_on_top || style.frame == FrameStyle::kPopup;
  desktop_.AddWindow(desc);
  // Menus and hints are never what a program finds under the pointer.
  desktop_.SetOverlay(id, style.frame == FrameStyle::kPopup);
  windows_[id] = w.get();
  return w;
}

gfx::Color FakePlatform::SysColor(SystemColor c) {
  auto it = colors_.find(c);
  return it != colors_.end() ? it->second : ClassicColor(c);
}

std::vector<FakeNativeWindow*> FakePlatform::Windows() const {
  std::vector<FakeNativeWindow*> out;
  for (const auto& [id, w] : windows_) out.push_back(w);
  return out;
}

FakeNativeWindow* FakePlatform::Window(WindowId id) const {
  auto it = windows_.find(id);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<FakeNativeWindow*> FakePlatform::VisiblePopups() const {
  std::vector<FakeNativeWindow*> out;
  for (const auto& [id, w] : windows_) {
    if (w->Style().frame == FrameStyle::kPopup && w->Visible()) out.push_back(w);
  }
  return out;
}

void FakePlatform::WindowDestroyed(FakeNativeWindow& w) {
  const WindowId id = w.Id();
  if (windows_.erase(id) == 0) return;
  desktop_.RemoveWindow(id);
  if (active_ == id) active_ = kNoWindow;
  if (capture_ == id) capture_ = kNoWindow;
  if (grab_ == id) grab_ = kNoWindow;
  if (hover_ == id) hover_ = kNoWindow;
  if (last_press_window_ == id) have_last_press_ = false;
}

void FakePlatform::WindowShown(FakeNativeWindow& w) {
  desktop_.SetVisible(w.Id(), true);
  desktop_.Raise(w.Id());
  if (w.Style().frame != FrameStyle::kPopup) Activate(w.Id());
}

void FakePlatform::WindowHidden(FakeNativeWindow& w) {
  const WindowId id = w.Id();
  if (!w.Visible()) return;
  desktop_.SetVisible(id, false);
  if (capture_ == id) capture_ = kNoWindow;
  if (hover_ == id) hover_ = kNoWindow;
  if (active_ != id) return;
  // The system hands activation to the owner when there is one that can take it; else no
  // window of ours is active any more.
  FakeNativeWindow* owner = Window(w.OwnerId());
  if (owner && owner->Visible() && owner->Enabled()) {
    Activate(owner->Id());
  } else {
    Activate(kNoWindow);
  }
}

void FakePlatform::Activate(WindowId w) {
  if (w == active_) return;
  FakeNativeWindow* target = Window(w);
  // Disabled windows (those behind a modal dialog) cannot be activated, unless the test
  // plays an X11 window manager.
  if (target && ((!target->Enabled() && !activates_disabled_) ||
                 target->Style().frame == FrameStyle::kPopup)) {
    return;
  }
  const WindowId old = active_;
  active_ = w;
  if (desktop_.Exists(w)) desktop_.Raise(w);
  if (FakeNativeWindow* o = Window(old)) o->Listener()->OnActivate(false);
  // The listener above may have destroyed or activated windows: look the target up again.
  if (active_ == w) {
    if (FakeNativeWindow* n = Window(w)) n->Listener()->OnActivate(true);
  }
}

void FakePlatform::RequestClose(WindowId w) {
  FakeNativeWindow* win = Window(w);
  if (!win || !win->Enabled() || win->CloseGreyed()) return;
  win->Listener()->OnSysCommand(syscmd::kClose);
}

void FakePlatform::EndSession() {
  for (FakeNativeWindow* win : Windows()) {
    if (WindowListener* l = win->Listener()) l->OnEndSession();
  }
}

void FakePlatform::DestroyFromOutside(WindowId w) {
  FakeNativeWindow* win = Window(w);
  if (!win) return;
  // The grab ends with the window, as the X server ends it.
  const bool had_capture = capture_ == w;
  WindowDestroyed(*win);
  win->Detach();
  WindowListener* l = win->Listener();
  if (!l) return;
  if (had_capture) l->OnCaptureLost();
  l->OnDestroyed();
}

void FakePlatform::SendSysCommand(WindowId w, unsigned command) {
  FakeNativeWindow* win = Window(w);
  if (!win || !win->Enabled()) return;
  // A greyed entry cannot be chosen.
  for (const MenuEntry& e : win->MenuEntries()) {
    if (e.command == command && !e.enabled) return;
  }
  win->Listener()->OnSysCommand(command);
}

void FakePlatform::RequestWindowMenu(WindowId w) {
  FakeNativeWindow* win = Window(w);
  if (!win || !win->Enabled()) return;
  const Rect c = win->ClientRect();
  win->Listener()->OnWindowMenuRequest({c.left, c.top});
}

void FakePlatform::Expose(WindowId w, const Rect& r) {
  if (FakeNativeWindow* win = Window(w)) win->Listener()->OnExpose(r);
}

void FakePlatform::SetCaptureWindow(WindowId w, bool capture) {
  if (capture) {
    capture_ = w;
  } else if (capture_ == w) {
    capture_ = kNoWindow;
  }
}

}  // namespace platform::fake
