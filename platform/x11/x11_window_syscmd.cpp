// The system commands a window carries out itself: move (with the window manager's help, or
// by following the pointer), minimize, restore, close, the window menu.
#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>

#include "platform/x11/x11_window.h"

namespace platform::x11 {
namespace {

// _NET_WM_MOVERESIZE directions.
constexpr long kMoveResizeMove = 8, kMoveResizeMoveKeyboard = 10;

}  // namespace

Point X11Window::ClientOriginOnScreen() {
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(conn_.dpy(), window_, conn_.root(), 0, 0, &x, &y, &child)) {
    return {client_.left, client_.top};
  }
  return {x, y};
}

void X11Window::RequestWindowMenu() {
  listener_->OnWindowMenuRequest(ClientOriginOnScreen());
}

void X11Window::DefaultSysCommand(unsigned command) {
  // As on Windows, the low four bits of a system command belong to the system.
  switch (command & 0xFFF0u) {
    case syscmd::kMove:
      StartMove();
      break;
    case syscmd::kMinimize:
      Minimize();
      break;
    case syscmd::kRestore:
      if (shown_) {
        XMapRaised(conn_.dpy(), window_);
        Activate();
        XFlush(conn_.dpy());
      }
      break;
    case syscmd::kClose:
      if (menu_.IsEnabled(syscmd::kClose)) listener_->OnCloseRequest();
      break;
    case syscmd::kKeyMenu:
      RequestWindowMenu();
      break;
    default:
      break;
  }
}

void X11Window::StartMove() {
  Display* dpy = conn_.dpy();
  Window root_ret = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(dpy, conn_.root(), &root_ret, &child, &rx, &ry, &wx, &wy, &mask);
  unsigned button = (mask & Button1Mask)   ? 1
                    : (mask & Button2Mask) ? 2
                    : (mask & Button3Mask) ? 3
                                           : 0;
  // A move by the pointer keeps the pressed point under it (the window manager's protocol
  // asks for the press's place, too): the pointer may have moved on since the press.
  if (button) {
    rx = press_root_.x;
    ry = press_root_.y;
  }
  // The window manager can only grab the pointer for the move once we let go of it.
  XUngrabPointer(dpy, CurrentTime);
  captured_ = false;
  if (Managed() && conn_.WmSupports(conn_.atoms().net_wm_moveresize)) {
    conn_.SendClientMessage(conn_.root(), window_, conn_.atoms().net_wm_moveresize, rx, ry,
                            button ? kMoveResizeMove : kMoveResizeMoveKeyboard,
                            static_cast<long>(button), kSourceApplication);
    XFlush(dpy);
    return;
  }
  OwnMoveLoop(button);
}

void X11Window::OwnMoveLoop(unsigned button) {
  // Where no window manager moves windows for us, follow the pointer ourselves until the
  // button is released (or, for a move from the keyboard, until a click, Enter or Escape).
  Display* dpy = conn_.dpy();
  ::Cursor fleur = XCreateFontCursor(dpy, XC_fleur);
  unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  if (XGrabPointer(dpy, window_, False, mask, GrabModeAsync, GrabModeAsync, None, fleur,
                   CurrentTime) != GrabSuccess) {
    XFreeCursor(dpy, fleur);
    return;
  }
  bool keyboard =
      XGrabKeyboard(dpy, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  Window root_ret = 0, child = 0;
  int start_x = 0, start_y = 0, wx = 0, wy = 0;
  unsigned state = 0;
  XQueryPointer(dpy, conn_.root(), &root_ret, &child, &start_x, &start_y, &wx, &wy, &state);
  bool ended = button != 0 && !(state & (Button1Mask << (button - 1)));  // released already
  if (button) {
    start_x = press_root_.x;
    start_y = press_root_.y;
  }
  Point origin{client_.left, client_.top};
  Point moved = origin;
  while (!ended) {
    XEvent ev;
    XNextEvent(dpy, &ev);
    switch (ev.type) {
      case MotionNotify:
        moved = {origin.x + ev.xmotion.x_root - start_x, origin.y + ev.xmotion.y_root - start_y};
        XMoveWindow(dpy, window_, moved.x, moved.y);
        break;
      case ButtonRelease:
        if (button == 0 || ev.xbutton.button == button) ended = true;
        break;
      case ButtonPress:
        if (button == 0) ended = true;
        break;
      case KeyPress: {
        KeySym ks = XLookupKeysym(&ev.xkey, 0);
        if (ks == XK_Escape) {
          moved = origin;
          XMoveWindow(dpy, window_, origin.x, origin.y);
          ended = true;
        } else if (ks == XK_Return || ks == XK_KP_Enter) {
          ended = true;
        }
        break;
      }
      default:
        dispatch_.Dispatch(ev);
        break;
    }
  }
  XUngrabPointer(dpy, CurrentTime);
  if (keyboard) XUngrabKeyboard(dpy, CurrentTime);
  XFreeCursor(dpy, fleur);
  XFlush(dpy);
  if (moved.x != client_.left || moved.y != client_.top) {
    client_ = client_.Offset(moved.x - client_.left, moved.y - client_.top);
    listener_->OnMoved(moved);
  }
}

}  // namespace platform::x11
