#pragma once
// The connection's input method, which composes dead keys and gives UTF-8 whatever the C
// library's locale. Opened at the first call (a window's first focus): reading the locale's
// compose tables is no part of the start.
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class InputMethod {
 public:
  explicit InputMethod(XDisplay* dpy) : dpy_(dpy) {}
  ~InputMethod();
  InputMethod(const InputMethod&) = delete;
  InputMethod& operator=(const InputMethod&) = delete;

  // The input method, when the server and locale offer one; null otherwise (keys are then
  // translated from their keysyms).
  XInputMethod Get();

 private:
  XDisplay* dpy_;
  XInputMethod xim_ = nullptr;
  bool tried_ = false;
};

}  // namespace platform::x11
