#include "platform/x11/x11_window_watch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_overlays.h"
#include "platform/x11/x11_root_events.h"

namespace platform::x11 {
namespace {

// Structure: the window's own geometry, mapping, reparenting and end. Substructure: the same
// for its children, and their stacking. Property: its WM_STATE, owner, frame and caption.
constexpr long kWatchMask = StructureNotifyMask | SubstructureNotifyMask | PropertyChangeMask;

}  // namespace

Bool CountEach(Display*, XEvent* ev, XPointer self) {
  reinterpret_cast<WindowWatch*>(self)->Note(*ev);
  return False;  // leaves every event where it is
}

WindowWatch::WindowWatch(Connection& conn, Dispatcher& dispatch, const Overlays& overlays)
    : conn_(conn), dispatch_(dispatch), overlays_(overlays) {
  const Atoms& a = conn_.atoms();
  const Atom read[] = {
      a.wm_state,    a.net_frame_extents, a.wm_transient_for,         XA_WM_NAME,
      a.net_wm_name, a.net_client_list,   a.net_client_list_stacking, a.net_supported};
  std::copy(std::begin(read), std::end(read), properties_);
  dispatch_.AddWatcher(this);
}

WindowWatch::~WindowWatch() {
  dispatch_.RemoveWatcher(this);
  if (root_watched_) conn_.RootEventsWanted().Want(this, 0);
}

void WindowWatch::WatchRoot() {
  conn_.RootEventsWanted().Want(this, SubstructureNotifyMask | PropertyChangeMask);
  root_watched_ = true;
  // Asked here, with the first window watched, not when the program starts.
  int event_base = 0, error_base = 0;
  if (XShapeQueryExtension(conn_.dpy(), &event_base, &error_base)) {
    shape_event_ = event_base + ShapeNotify;
  }
}

bool WindowWatch::Watch(Window w) {
  if (!root_watched_) WatchRoot();
  if (w == conn_.root()) return true;
  // Our own windows select their own events; a second selection would replace theirs.
  if (dispatch_.IsOurs(w) || overlays_.Contains(w)) return false;
  if (!watched_.insert(w).second) return true;
  XSelectInput(conn_.dpy(), w, kWatchMask);
  if (shape_event_ >= 0) XShapeSelectInput(conn_.dpy(), w, ShapeNotifyMask);
  return true;
}

void WindowWatch::CountQueued() {
  XEvent ev;
  XCheckIfEvent(conn_.dpy(), &ev, CountEach, reinterpret_cast<XPointer>(this));
}

bool WindowWatch::Relevant(const XEvent& ev) const {
  const Window w = ev.xany.window;  // for substructure events, the parent told of its child
  const bool ours = w == conn_.root() || watched_.count(w) != 0;
  if (ev.type == shape_event_) return watched_.count(w) != 0;
  switch (ev.type) {
    case PropertyNotify:
      return ours && std::find(std::begin(properties_), std::end(properties_), ev.xproperty.atom) !=
                         std::end(properties_);
    case CreateNotify:
    case DestroyNotify:
    case UnmapNotify:
    case MapNotify:
    case ReparentNotify:
    case ConfigureNotify:
    case GravityNotify:
    case CirculateNotify:
      return ours;
    default:
      return false;
  }
}

void WindowWatch::Note(const XEvent& ev) {
  if (!Relevant(ev)) return;
  ++generation_;
  // The number may come back for a new window, which nobody has watched yet.
  if (ev.type == DestroyNotify) watched_.erase(ev.xdestroywindow.window);
}

}  // namespace platform::x11
