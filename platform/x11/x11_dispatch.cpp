#include "platform/x11/x11_dispatch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_root_ink.h"

namespace platform::x11 {

EventSink* Dispatcher::Find(Window w) const {
  auto it = sinks_.find(w);
  return it == sinks_.end() ? nullptr : it->second;
}

void Dispatcher::Dispatch(XEvent& ev) {
  conn_.Observe(ev);
  for (EventSink* w : watchers_) w->HandleEvent(ev);
  if (RootInk* ink = conn_.InkIfMade(); ink && ink->HandleEvent(ev)) return;
  if (XFilterEvent(&ev, None)) return;
  switch (ev.type) {
    case MappingNotify:
      // xdotool and layout switches remap keys while we run.
      XRefreshKeyboardMapping(&ev.xmapping);
      return;
    case KeyPress:
    case KeyRelease:
      NoteEventTime(ev.xkey.time);
      break;
    case ButtonPress:
    case ButtonRelease:
      NoteEventTime(ev.xbutton.time);
      break;
    case MotionNotify:
      NoteEventTime(ev.xmotion.time);
      break;
    case EnterNotify:
    case LeaveNotify:
      NoteEventTime(ev.xcrossing.time);
      break;
    case PropertyNotify:
      NoteEventTime(ev.xproperty.time);
      break;
    default:
      break;
  }
  if (EventSink* sink = Find(ev.xany.window)) sink->HandleEvent(ev);
}

}  // namespace platform::x11
