#pragma once
// The one connection to the X server that every service of the backend shares: the display,
// the atoms, error recording, its event queue as read so far, and the properties, among them
// what the window manager announces on the root.
//
// Start reading at x11_platform.cpp (CreateNativePlatform); the window, desktop, event loop and
// screen canvas all hold a reference to the Connection the platform owns, and to the rooms
// beside it that they need: x11_dispatch.h (which window an event is for), x11_overlays.h,
// x11_deferred.h, x11_input_method.h and x11_cursors.h.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class RootEvents;

struct Atoms {
  XAtom wm_protocols, wm_delete_window, wm_state, wm_change_state, wm_transient_for;
  XAtom utf8_string, compound_text;
  XAtom net_supported, net_wm_name, net_wm_icon_name, net_wm_icon, net_wm_pid, net_wm_ping;
  XAtom net_wm_state, net_wm_state_above, net_wm_state_modal, net_wm_state_hidden;
  XAtom net_wm_state_maximized_vert, net_wm_state_maximized_horz, net_wm_state_fullscreen;
  XAtom net_wm_window_type, net_wm_window_type_normal, net_wm_window_type_dialog;
  XAtom net_wm_window_type_popup_menu, net_wm_window_type_dnd;
  XAtom net_frame_extents, net_request_frame_extents, net_moveresize_window, net_wm_moveresize;
  XAtom net_workarea, net_current_desktop;
  XAtom net_active_window, net_client_list, net_client_list_stacking;
  XAtom net_wm_cm_s;  // net_wm_cm_s: _NET_WM_CM_S<our screen>
  XAtom motif_wm_hints;
};

// Frame widths as _NET_FRAME_EXTENTS gives them.
struct Extents {
  int left = 0, right = 0, top = 0, bottom = 0;
  friend bool operator==(const Extents&, const Extents&) = default;
};

class Connection {
 public:
  // Throws PlatformError("cannot open display ...") when there is no X server.
  explicit Connection(const char* display_name);
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  XDisplay* dpy() const { return dpy_; }
  int screen() const { return screen_; }
  XWindow root() const { return root_; }
  int depth() const { return depth_; }
  const Atoms& atoms() const { return atoms_; }

  // Errors are recorded, never fatal. A request with a reply (XGetWindowAttributes, XQueryTree)
  // fails through its status; one without (XMoveWindow) is seen after a round trip:
  //   unsigned long s = conn.NextSerial(); XShmAttach(...); if (conn.FailedSince(s)) ...
  unsigned long NextSerial() const;
  bool FailedSince(unsigned long serial);
  // Called by the error handler.
  void RecordError(unsigned long serial);

  // Whether the running window manager lists `a` in _NET_SUPPORTED. The list is read once
  // and again after the root reports a change of it (a window manager may start or stop
  // while we run), also when that report is still queued. It is one more root property, so
  // it lives with the property reads and the queue it counts changes in; the dispatcher only
  // shows it each event (Observe).
  bool WmSupports(XAtom a);
  // Whether a window manager announces itself there at all: without one, a map is not
  // redirected and a window shows the moment it is mapped.
  bool WmPresent();
  // Every event dispatched passes here first: what was read from a root property that the
  // event reports changed is read again at its next use.
  void Observe(const XEvent& ev);

  // What the root window is asked to report to this connection, shared by the parts that ask.
  RootEvents& RootEventsWanted() { return *root_events_; }

  // The queue as Xlib has read it from the server, before the dispatcher takes anything from
  // it: these neither dispatch nor remove events, they only read and block on the display.
  // Waits until at least `count` events that `match` accepts are in the queue, or until
  // `timeout_ms` have passed; true when they are there. The events stay queued for the loop
  // to dispatch in order: this only blocks on the connection, it never sleeps blindly.
  bool WaitForQueued(const std::function<bool(const XEvent&)>& match, std::size_t count,
                     int timeout_ms);
  // How many events that `match` accepts are queued now (reading what the server has sent).
  std::size_t CountQueued(const std::function<bool(const XEvent&)>& match);

  // Helpers for properties.
  std::optional<std::vector<unsigned char>> GetProperty(XWindow w, XAtom property, XAtom type,
                                                        int* format_out = nullptr,
                                                        XAtom* type_out = nullptr);
  std::vector<long> GetCardinals(XWindow w, XAtom property, XAtom type);
  void SendClientMessage(XWindow target, XWindow about, XAtom type, long l0, long l1 = 0,
                         long l2 = 0, long l3 = 0, long l4 = 0);
  // _NET_FRAME_EXTENTS of a client window; nothing when the window manager did not set it.
  std::optional<Extents> FrameExtents(XWindow w);

 private:
  XDisplay* dpy_ = nullptr;
  int screen_ = 0;
  XWindow root_ = 0;
  int depth_ = 0;
  Atoms atoms_{};
  std::unique_ptr<RootEvents> root_events_;  // outlives every part that asks through it
  int ext_number_ = 0;
  unsigned long last_error_serial_ = 0;
  unsigned long error_count_ = 0;
  const std::vector<long>& WmSupported();
  std::optional<std::vector<long>> wm_supported_;  // _NET_SUPPORTED as last read
  std::size_t wm_supported_queued_ = 0;            // changes of it queued at that read
};

}  // namespace platform::x11
