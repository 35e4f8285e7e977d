#include "platform/x11/x11_input_method.h"

#include <X11/Xlib.h>

namespace platform::x11 {

XIM InputMethod::Get() {
  if (tried_) return xim_;
  tried_ = true;
  if (XSupportsLocale()) {
    XSetLocaleModifiers("");
    xim_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
    if (!xim_) {
      XSetLocaleModifiers("@im=none");
      xim_ = XOpenIM(dpy_, nullptr, nullptr, nullptr);
    }
  }
  return xim_;
}

InputMethod::~InputMethod() {
  if (xim_) XCloseIM(xim_);
}

}  // namespace platform::x11
