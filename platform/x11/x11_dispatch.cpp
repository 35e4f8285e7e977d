#include "platform/x11/x11_dispatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_root_ink.h"

namespace platform::x11 {
namespace {

// The server time an event of the user's carries; kCurrentTime for the others.
Time UserEventTime(const XEvent& ev) {
  switch (ev.type) {
    case KeyPress:
    case KeyRelease:
      return ev.xkey.time;
    case ButtonPress:
    case ButtonRelease:
      return ev.xbutton.time;
    case MotionNotify:
      return ev.xmotion.time;
    case EnterNotify:
    case LeaveNotify:
      return ev.xcrossing.time;
    case PropertyNotify:
      return ev.xproperty.time;
    default:
      return kCurrentTime;
  }
}

}  // namespace

EventSink* Dispatcher::Find(Window w) const {
  auto it = sinks_.find(w);
  return it == sinks_.end() ? nullptr : it->second;
}

void Dispatcher::Dispatch(XEvent& ev) {
  conn_.Observe(ev);
  for (EventSink* w : watchers_) w->HandleEvent(ev);
  if (RootInk* ink = conn_.InkIfMade(); ink && ink->HandleEvent(ev)) return;
  if (XFilterEvent(&ev, None)) return;
  if (ev.type == MappingNotify) {
    // xdotool and layout switches remap keys while we run.
    XRefreshKeyboardMapping(&ev.xmapping);
    return;
  }
  NoteEventTime(UserEventTime(ev));
  if (EventSink* sink = Find(ev.xany.window)) sink->HandleEvent(ev);
}

}  // namespace platform::x11
