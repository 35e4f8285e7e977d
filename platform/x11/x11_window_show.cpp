// Showing, hiding and activating our windows, with the grow-from-centre animation.
#include "platform/x11/x11_window.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>

namespace platform::x11 {
namespace {

constexpr int kAnimationSteps = 10;
constexpr int kAnimationMs = 200;
// How long a window manager may take to show a window it has been asked to map.
constexpr int kViewableTimeoutMs = 2000;

}  // namespace

bool X11Window::WaitViewable(unsigned long map_serial) {
  // The window manager maps its frame after ours; the window becomes viewable with the frame.
  // The server reports that as a visibility change (even when something covers the window
  // whole) and an exposure, both later than the map: the first of them is the answer, with
  // no round trip to ask. One not coming within the timeout (the window manager may be gone)
  // leaves it to the window's state.
  const Window self = window_;
  auto shown = [self, map_serial](const XEvent& ev) {
    return ev.xany.window == self && (ev.type == VisibilityNotify || ev.type == Expose) &&
           ev.xany.serial >= map_serial;
  };
  if (conn_.WaitForQueued(shown, 1, kViewableTimeoutMs)) return true;
  XWindowAttributes wa;
  return XGetWindowAttributes(conn_.dpy(), window_, &wa) && wa.map_state == IsViewable;
}

void X11Window::Show(ShowAnimation animation, const gfx::Image& picture) {
  // A destroyed window would never become viewable: the wait for it is not started.
  if (gone_) return;
  Display* dpy = conn_.dpy();
  int shape_event = 0, shape_error = 0;
  bool animate = animation == ShowAnimation::kGrowFromCentre && !shown_ &&
                 XShapeQueryExtension(dpy, &shape_event, &shape_error);
  if (animate) {
    // Nothing shows until the first step of the animation sets a shape.
    XShapeCombineRectangles(dpy, window_, ShapeBounding, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  }
  bool withdrawn = !shown_;
  if (Managed()) {
    UpdateSizeHints();
    if (withdrawn && above_) SetState(conn_.atoms().net_wm_state_above, true);
  }
  shown_ = true;
  const Rect all{0, 0, client_.Width(), client_.Height()};
  // Not redirected (our popups; no window manager running), the window is viewable with its
  // map: the picture is taken in before, and put right behind the map with no wait.
  const bool immediate = !animate && (!Managed() || !conn_.WmPresent());
  if (immediate) presenter_->Stage(picture, all);
  bool first = !ever_mapped_;
  ever_mapped_ = true;
  const unsigned long map_serial = conn_.NextSerial();
  XMapRaised(dpy, window_);
  if (first) {
    // Some window managers honour the position only from a configure after the map.
    XMoveWindow(dpy, window_, client_.left, client_.top);
  }
  XFlush(dpy);
  if (immediate) {
    PutWhole(true);
    TakeFocusWithoutWm(kCurrentTime);
    XFlush(dpy);
    return;
  }
  // A window manager frames the window before it shows, which takes it a while: the picture
  // is converted meanwhile.
  presenter_->Stage(picture, all);
  bool viewable = WaitViewable(map_serial);
  if (withdrawn && above_ && Managed()) {
    // Asked once more now the window manager has the window: some read the initial state
    // late or not at all, and one that is still letting go of an earlier window with the same
    // id may have just removed it.
    SetState(conn_.atoms().net_wm_state_above, true);
  }
  if (animate) {
    if (viewable) AnimateGrow();
    XShapeCombineMask(dpy, window_, ShapeBounding, 0, 0, None, ShapeSet);
  }
  PutWhole(viewable);
  if (viewable) {
    TakeFocusWithoutWm(kCurrentTime);
    XFlush(dpy);
  }
}

void X11Window::PutWhole(bool viewable) {
  const unsigned long serial = conn_.NextSerial();
  presenter_->Repaint({0, 0, client_.Width(), client_.Height()});
  // A put into a window that is not viewable is lost: then the exposure must repaint.
  if (viewable) whole_put_serial_ = serial;
  XFlush(conn_.dpy());
}

void X11Window::AnimateGrow() {
  Display* dpy = conn_.dpy();
  int w = client_.Width(), h = client_.Height();
  for (int step = 1; step <= kAnimationSteps; ++step) {
    int sw = std::max(1, w * step / kAnimationSteps);
    int sh = std::max(1, h * step / kAnimationSteps);
    XRectangle r{static_cast<short>((w - sw) / 2), static_cast<short>((h - sh) / 2),
                 static_cast<unsigned short>(sw), static_cast<unsigned short>(sh)};
    XShapeCombineRectangles(dpy, window_, ShapeBounding, 0, 0, &r, 1, ShapeSet, Unsorted);
    presenter_->Repaint({r.x, r.y, r.x + sw, r.y + sh});
    XFlush(dpy);
    SleepMs(kAnimationMs / kAnimationSteps);
  }
}

void X11Window::Hide() {
  if (gone_) return;
  if (captured_) SetCapture(false);
  shown_ = false;
  // Withdrawing (unmap plus the synthetic UnmapNotify) tells the window manager to let go.
  XWithdrawWindow(conn_.dpy(), window_, conn_.screen());
  XFlush(conn_.dpy());
}

void X11Window::Minimize() {
  if (!Managed()) return;
  XIconifyWindow(conn_.dpy(), window_, conn_.screen());
  XFlush(conn_.dpy());
}

void X11Window::Activate() {
  Display* dpy = conn_.dpy();
  if (conn_.WmSupports(conn_.atoms().net_active_window)) {
    conn_.SendClientMessage(conn_.root(), window_, conn_.atoms().net_active_window,
                            kSourceApplication, static_cast<long>(dispatch_.LastEventTime()), 0);
  } else {
    XWindowAttributes wa;
    if (XGetWindowAttributes(dpy, window_, &wa) && wa.map_state == IsViewable) {
      XSetInputFocus(dpy, window_, RevertToPointerRoot, CurrentTime);
    }
  }
}

void X11Window::TakeFocusWithoutWm(XTime time) {
  // Mapped without a window manager, the window is viewable at once: no wait for it.
  if (!Managed() || gone_ || !shown_ || conn_.WmPresent()) return;
  XSetInputFocus(conn_.dpy(), window_, RevertToPointerRoot, time);
}

void X11Window::BringToFront() {
  XRaiseWindow(conn_.dpy(), window_);
  if (Managed() && shown_) Activate();
  XFlush(conn_.dpy());
}

}  // namespace platform::x11
