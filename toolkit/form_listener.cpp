#include "toolkit/form_listener.h"

#include "toolkit/application.h"
#include "toolkit/forms.h"

namespace tk {
namespace {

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
  TApplication::Dispatch([&] { form_.HandleExpose(r); });
}

void FormWindowListener::OnMouseDown(platform::MouseButton b, platform::ShiftState s,
                                     gfx::Point p) {
  TApplication::Dispatch([&] { form_.HandleMouseDown(ToButton(b), s, p); });
}

void FormWindowListener::OnMouseMove(platform::ShiftState s, gfx::Point p) {
  TApplication::Dispatch([&] { form_.HandleMouseMove(s, p); });
}

void FormWindowListener::OnMouseUp(platform::MouseButton b, platform::ShiftState s, gfx::Point p) {
  TApplication::Dispatch([&] { form_.HandleMouseUp(ToButton(b), s, p); });
}

void FormWindowListener::OnMouseLeave() {
  TApplication::Dispatch([&] { form_.HandleMouseLeave(); });
}

void FormWindowListener::OnKeyDown(int key, platform::ShiftState s) {
  TApplication::Dispatch([&] { form_.HandleKeyDown(key, s); });
}

void FormWindowListener::OnChar(char32_t c) {
  TApplication::Dispatch([&] { form_.HandleChar(c); });
}

void FormWindowListener::OnSysCommand(unsigned command) {
  TApplication::Dispatch([&] { form_.HandleSysCommand(command); });
}

void FormWindowListener::OnCloseRequest() {
  TApplication::Dispatch([&] { form_.HandleCloseRequest(); });
}

void FormWindowListener::OnMoved(gfx::Point client) {
  TApplication::Dispatch([&] { form_.HandleMoved(client); });
}

void FormWindowListener::OnActivate(bool active) {
  TApplication::Dispatch([&] { form_.HandleActivate(active); });
}

void FormWindowListener::OnWindowMenuRequest(gfx::Point screen) {
  TApplication::Dispatch([&] { form_.HandleWindowMenuRequest(screen); });
}

}  // namespace tk
