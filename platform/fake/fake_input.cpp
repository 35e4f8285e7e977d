// The pointer and the keyboard of the fake platform.
#include <cstdlib>

#include "base/utf8.h"
#include "platform/fake/fake_platform.h"

namespace platform::fake {
namespace {

// How far apart (in pixels) two presses may be and still make a double click.
constexpr int kDoubleClickSlop = 2;

}  // namespace

FakeNativeWindow* FakePlatform::NativeAt(Point p) const {
  for (WindowId id : desktop_.StackingOrder()) {
    const FakeWindowSpec* s = desktop_.Info(id);
    if (!s || !s->visible || !s->rect.Contains(p)) continue;
    // The topmost window at the point takes it, ours or not.
    return Window(id);
  }
  return nullptr;
}

FakeNativeWindow* FakePlatform::InputTarget(FakeNativeWindow* under) const {
  if (FakeNativeWindow* c = Window(capture_)) return c;
  if (FakeNativeWindow* g = Window(grab_)) return g;
  return under;
}

Point FakePlatform::ClientPoint(const FakeNativeWindow& w) const {
  const Rect c = w.ClientRect();
  const Point p = const_cast<FakeDesktop&>(desktop_).CursorPos();
  return {p.x - c.left, p.y - c.top};
}

ShiftState FakePlatform::HeldButtons() const {
  return (left_ ? kLeftDown : 0u) | (right_ ? kRightDown : 0u) | (middle_ ? kMiddleDown : 0u);
}

void FakePlatform::CheckLeave() {
  FakeNativeWindow* h = Window(hover_);
  if (!h) return;
  // While a window holds the pointer it keeps hearing about it; the leave comes later.
  if (hover_ == capture_ || hover_ == grab_) return;
  if (NativeAt(desktop_.CursorPos()) == h) return;
  hover_ = kNoWindow;
  h->Listener()->OnMouseLeave();
}

void FakePlatform::MoveMouse(Point screen, ShiftState modifiers) {
  desktop_.SetCursorPos(screen);
  CheckLeave();
  FakeNativeWindow* under = NativeAt(screen);
  FakeNativeWindow* target = InputTarget(under);
  if (!target || !target->Enabled()) return;
  if (target == under) hover_ = target->Id();
  target->Listener()->OnMouseMove(modifiers | HeldButtons(), ClientPoint(*target));
}

void FakePlatform::Press(MouseButton b, ShiftState modifiers) {
  const Point pos = desktop_.CursorPos();
  FakeNativeWindow* under = NativeAt(pos);
  FakeNativeWindow* target = InputTarget(under);
  if (!target) {
    // A click on another program's window activates that program.
    const WindowId foreign = desktop_.WindowFromPoint(pos);
    WindowId top = foreign;
    while (desktop_.Info(top) && desktop_.Info(top)->parent != kNoWindow) {
      top = desktop_.Info(top)->parent;
    }
    if (top != kNoWindow) Activate(top);
    have_last_press_ = false;
  }
  switch (b) {
    case MouseButton::kLeft:
      left_ = true;
      break;
    case MouseButton::kRight:
      right_ = true;
      break;
    case MouseButton::kMiddle:
      middle_ = true;
      break;
  }
  if (!target || !target->Enabled()) return;
  const WindowId id = target->Id();
  if (target->Style().frame != FrameStyle::kPopup && active_ != id) Activate(id);
  target = Window(id);
  if (!target) return;

  const std::uint64_t now = loop_.NowMs();
  ShiftState dbl = 0;
  if (have_last_press_ && !last_press_was_double_ && last_press_window_ == id &&
      last_press_button_ == b && now - last_press_time_ <= loop_.DoubleClickTime() &&
      std::abs(pos.x - last_press_pos_.x) <= kDoubleClickSlop &&
      std::abs(pos.y - last_press_pos_.y) <= kDoubleClickSlop) {
    dbl = kDoubleClick;
  }
  have_last_press_ = true;
  last_press_was_double_ = dbl != 0;
  last_press_window_ = id;
  last_press_button_ = b;
  last_press_time_ = now;
  last_press_pos_ = pos;

  if (implicit_grab_ && capture_ == kNoWindow) grab_ = id;
  if (target == under) hover_ = id;
  target->Listener()->OnMouseDown(b, modifiers | HeldButtons() | dbl, ClientPoint(*target));
}

void FakePlatform::TakeCaptureAway() {
  FakeNativeWindow* w = Window(capture_);
  capture_ = kNoWindow;
  grab_ = kNoWindow;
  if (w) w->Listener()->OnCaptureLost();
}

void FakePlatform::Release(MouseButton b, ShiftState modifiers) {
  switch (b) {
    case MouseButton::kLeft:
      left_ = false;
      break;
    case MouseButton::kRight:
      right_ = false;
      break;
    case MouseButton::kMiddle:
      middle_ = false;
      break;
  }
  FakeNativeWindow* target = InputTarget(NativeAt(desktop_.CursorPos()));
  if (HeldButtons() == 0) grab_ = kNoWindow;
  if (target && target->Enabled()) {
    target->Listener()->OnMouseUp(b, modifiers | HeldButtons(), ClientPoint(*target));
  }
  CheckLeave();
}

void FakePlatform::KeyDown(int key, ShiftState modifiers) {
  FakeNativeWindow* w = Window(active_);
  if (!w || !w->Enabled()) return;
  w->Listener()->OnKeyDown(key, modifiers | HeldButtons());
}

void FakePlatform::TypeChar(char32_t c) {
  FakeNativeWindow* w = Window(active_);
  if (!w || !w->Enabled()) return;
  w->Listener()->OnChar(c);
}

void FakePlatform::TypeText(std::string_view utf8) {
  // Read as the X11 backend reads what its input method delivers.
  for (char32_t c : base::utf8::DecodeReplacing(utf8)) TypeChar(c);
}

void FakePlatform::PressKey(int key, ShiftState modifiers) {
  KeyDown(key, modifiers);
  if (modifiers & kAltKey) return;
  const bool ctrl = (modifiers & kCtrlKey) != 0;
  const bool shift = (modifiers & kShiftKey) != 0;
  char32_t c = 0;
  if (key == key::kReturn) {
    c = ctrl ? 10 : 13;
  } else if (key == key::kBack || key == key::kTab || key == key::kEscape || key == key::kSpace) {
    c = static_cast<char32_t>(key);
  } else if (key >= 'A' && key <= 'Z') {
    c = ctrl ? static_cast<char32_t>(key - 'A' + 1)
             : static_cast<char32_t>(shift ? key : key + ('a' - 'A'));
  } else if (key >= '0' && key <= '9' && !ctrl) {
    c = static_cast<char32_t>(key);
  }
  if (c != 0) TypeChar(c);
}

}  // namespace platform::fake
