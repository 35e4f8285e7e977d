#include "platform/x11/x11_unmaximize.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_dispatch.h"

namespace platform::x11 {
namespace {

constexpr long kRemove = 0;       // _NET_WM_STATE action
constexpr long kSourcePager = 2;  // acting for the user, as a pager does
// Re-read the state at least this often: the notification may already sit in Xlib's queue,
// read in with a reply, where polling the socket does not see it.
constexpr int kRecheckMs = 20;

struct Wanted {
  Window window;
  Atom property;
  unsigned long since = 0;  // the serial of our request
  int zoomed_width = 0, zoomed_height = 0;
  bool seen = false;
};

// The window manager takes the window out of its zoomed geometry in steps, and the client's
// size is the last of them: openbox moves the client inside the restored frame first (a
// notification of the zoomed size), and sends its synthetic notification of the restored
// geometry before it resizes the client. Only the server's own notification of a new size
// tells that the frame and the client, which the caller reads next, have settled.
bool Resized(const XConfigureEvent& c, const Wanted& want) {
  return !c.send_event && (c.width != want.zoomed_width || c.height != want.zoomed_height);
}

Bool IsStateChange(Display*, XEvent* ev, XPointer arg) {
  const auto* want = reinterpret_cast<const Wanted*>(arg);
  return ev->type == PropertyNotify && ev->xproperty.window == want->window &&
         ev->xproperty.atom == want->property;
}

Bool IsConfigure(Display*, XEvent* ev, XPointer arg) {
  auto* want = reinterpret_cast<Wanted*>(arg);
  if (ev->type != ConfigureNotify || ev->xconfigure.window != want->window) return False;
  if (Resized(ev->xconfigure, *want)) want->seen = true;
  return True;
}

// Notes a ConfigureNotify the window manager sent in answer to our request, leaving it queued
// for whoever selected it.
Bool SeesConfigure(Display*, XEvent* ev, XPointer arg) {
  auto* want = reinterpret_cast<Wanted*>(arg);
  if (ev->type == ConfigureNotify && ev->xconfigure.window == want->window &&
      ev->xany.serial >= want->since && Resized(ev->xconfigure, *want)) {
    want->seen = true;
  }
  return False;
}

}  // namespace

bool LeaveMaximized(Connection& conn, const Dispatcher& dispatch, Window w, int deadline_ms) {
  Display* dpy = conn.dpy();
  const Atoms& a = conn.atoms();
  auto zoomed = [&] {
    for (long s : conn.GetCardinals(w, a.net_wm_state, XA_ATOM)) {
      const auto atom = static_cast<Atom>(s);
      if (atom == a.net_wm_state_maximized_vert || atom == a.net_wm_state_maximized_horz ||
          atom == a.net_wm_state_fullscreen) {
        return true;
      }
    }
    return false;
  };
  if (!zoomed()) return true;
  if (!conn.WmSupports(a.net_wm_state)) return false;
  XWindowAttributes wa;
  if (!XGetWindowAttributes(dpy, w, &wa)) return false;
  // Our interest in the window is added for the wait only. Where it was there already (the
  // window is one of ours), the notifications belong to its own handler and stay queued.
  // The state changes before the window manager has given the window its restored size and
  // frame, which the caller reads next: the wait also takes the client's ConfigureNotify.
  const long mask = wa.your_event_mask;
  const long added = (PropertyChangeMask | StructureNotifyMask) & ~mask;
  const bool take_state = (added & PropertyChangeMask) != 0;
  const bool take_configure = (added & StructureNotifyMask) != 0;
  // A foreign window whose notifications this connection takes already (the picking code
  // watches what it reads): its ConfigureNotify is looked for among them.
  const bool look_for_configure = !take_configure && !dispatch.IsOurs(w);
  if (added) XSelectInput(dpy, w, mask | added);
  const unsigned long since = conn.NextSerial();
  conn.SendClientMessage(conn.root(), w, a.net_wm_state, kRemove,
                         static_cast<long>(a.net_wm_state_maximized_vert),
                         static_cast<long>(a.net_wm_state_maximized_horz), kSourcePager);
  conn.SendClientMessage(conn.root(), w, a.net_wm_state, kRemove,
                         static_cast<long>(a.net_wm_state_fullscreen), 0, kSourcePager);
  XFlush(dpy);

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(deadline_ms);
  Wanted want{w, a.net_wm_state, since, wa.width, wa.height};
  bool still = true;
  bool configured = !take_configure && !look_for_configure;
  for (;;) {
    XEvent ev;
    if (take_state) {
      while (XCheckIfEvent(dpy, &ev, IsStateChange, reinterpret_cast<XPointer>(&want))) {
      }
    }
    if (take_configure) {
      // Sent by the un-maximising, the only change asked for.
      while (XCheckIfEvent(dpy, &ev, IsConfigure, reinterpret_cast<XPointer>(&want))) {
      }
      configured = want.seen;
    }
    if (look_for_configure && !configured) {
      XCheckIfEvent(dpy, &ev, SeesConfigure, reinterpret_cast<XPointer>(&want));
      configured = want.seen;
    }
    still = still && zoomed();
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if ((!still && configured) || left <= 0) break;
    pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left, kRecheckMs)));
    XEventsQueued(dpy, QueuedAfterReading);
  }
  // A window that vanished meanwhile makes this fail harmlessly.
  if (added) XSelectInput(dpy, w, mask);
  return !still;
}

}  // namespace platform::x11
