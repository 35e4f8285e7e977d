#include "toolkit/forms/form_listener.h"

#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"

namespace tk {
namespace {

// Counts a callback of the form's window while it runs.
class CallbackScope {
 public:
  explicit CallbackScope(int& n) : n_(n) { ++n_; }
  ~CallbackScope() { --n_; }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

 private:
  int& n_;
};

TMouseButton ToButton(platform::MouseButton b) {
  switch (b) {
    case platform::MouseButton::kLeft:
      return mbLeft;
    case platform::MouseButton::kRight:
      return mbRight;
    case platform::MouseButton::kMiddle:
      break;
  }
  return mbMiddle;
}

}  // namespace

void FormWindowListener::OnExpose(const gfx::Rect& r) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleExpose(r); });
}

void FormWindowListener::OnMouseDown(platform::MouseButton b, platform::ShiftState s,
                                     gfx::Point p) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleMouseDown(ToButton(b), s, p); });
}

void FormWindowListener::OnMouseMove(platform::ShiftState s, gfx::Point p) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleMouseMove(s, p); });
}

void FormWindowListener::OnMouseUp(platform::MouseButton b, platform::ShiftState s, gfx::Point p) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleMouseUp(ToButton(b), s, p); });
}

void FormWindowListener::OnMouseLeave() {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleMouseLeave(); });
}

void FormWindowListener::OnCaptureLost() {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleCaptureLost(); });
}

void FormWindowListener::OnKeyDown(int key, platform::ShiftState s) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleKeyDown(key, s); });
}

void FormWindowListener::OnChar(char32_t c) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleChar(c); });
}

void FormWindowListener::OnSysCommand(unsigned command) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleSysCommand(command); });
}

void FormWindowListener::OnCloseRequest() {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleCloseRequest(); });
}

void FormWindowListener::OnEndSession() {
  // The drawings are erased before this returns (the system may end the process then); the
  // running handlers (a marquee loop, a modal loop) see the end and return on their own.
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([] {
    if (Application) Application->EndProgram();
  });
}

void FormWindowListener::OnDestroyed() {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleWindowDestroyed(); });
}

void FormWindowListener::OnMoved(gfx::Point client) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleMoved(client); });
}

void FormWindowListener::OnFrameExtents(const gfx::Rect& extents) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleFrameExtents(extents); });
}

void FormWindowListener::OnActivate(bool active) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleActivate(active); });
}

void FormWindowListener::OnWindowMenuRequest(gfx::Point screen) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleWindowMenuRequest(screen); });
}

void FormWindowListener::OnDpiChanged(unsigned dpi, const gfx::Rect& suggested) {
  CallbackScope scope(form_.window_callbacks_);
  TApplication::Dispatch([&] { form_.HandleDpiChanged(dpi, suggested); });
}

std::optional<gfx::Size> FormWindowListener::ClientSizeAtDpi(unsigned dpi) {
  // Under the override the form stays at its scale whatever the display says.
  if (Application && Application->DpiOverride()) {
    return form_.ClientSizeAtDpi(*Application->DpiOverride());
  }
  return form_.ClientSizeAtDpi(dpi);
}

}  // namespace tk
