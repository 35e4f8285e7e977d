#include "platform/x11/x11_connection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/x11/x11_desktop_rules.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/x11/x11_root_events.h"

namespace platform::x11 {
namespace {

// Xlib's error handler is one function for the whole process and gets only the display, so
// each connection hangs its record on the display's own extension list and the handler looks
// it up there: no state outside the connection.
struct ErrorRecordData {
  Connection* connection;
};

int FreeNothing(XExtData*) {
  return 0;
}

XExtData** DisplayExtensions(Display* dpy) {
  XEDataObject obj;
  obj.display = dpy;
  return XEHeadOfExtensionList(obj);
}

int ExtensionNumber(Display* dpy) {
  // XAddExtension hands out a number no one else on this display uses.
  XExtCodes* codes = XAddExtension(dpy);
  return codes ? codes->extension : 0;
}

int OnXError(Display* dpy, XErrorEvent* e) {
  // Search every entry we might have added; the number is stored in the entry itself.
  for (XExtData* d = *DisplayExtensions(dpy); d; d = d->next) {
    if (d->free_private == FreeNothing && d->private_data) {
      reinterpret_cast<ErrorRecordData*>(d->private_data)->connection->RecordError(e->serial);
      return 0;
    }
  }
  return 0;  // another display of the process: errors there are not ours to judge
}

}  // namespace

Connection::Connection(const char* display_name) {
  dpy_ = XOpenDisplay(display_name);
  if (!dpy_) {
    const char* name = display_name ? display_name : std::getenv("DISPLAY");
    throw PlatformError(std::string("cannot open display \"") + (name ? name : "") +
                        "\": is an X server running and DISPLAY set?");
  }
  screen_ = DefaultScreen(dpy_);
  root_ = RootWindow(dpy_, screen_);
  depth_ = DefaultDepth(dpy_, screen_);

  ext_number_ = ExtensionNumber(dpy_);
  auto* data = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));
  auto* record = static_cast<ErrorRecordData*>(std::calloc(1, sizeof(ErrorRecordData)));
  if (data && record) {
    record->connection = this;
    data->number = ext_number_;
    data->free_private = FreeNothing;
    data->private_data = reinterpret_cast<XPointer>(record);
    XAddToExtensionList(DisplayExtensions(dpy_), data);
  } else {
    std::free(data);
    std::free(record);
  }
  XSetErrorHandler(OnXError);

  struct Name {
    Atom* slot;
    const char* name;
  };
  std::string cm = "_NET_WM_CM_S" + std::to_string(screen_);
  Atoms& a = atoms_;
  const Name names[] = {
      {&a.wm_protocols, "WM_PROTOCOLS"},
      {&a.wm_delete_window, "WM_DELETE_WINDOW"},
      {&a.wm_state, "WM_STATE"},
      {&a.wm_change_state, "WM_CHANGE_STATE"},
      {&a.wm_transient_for, "WM_TRANSIENT_FOR"},
      {&a.utf8_string, "UTF8_STRING"},
      {&a.compound_text, "COMPOUND_TEXT"},
      {&a.net_supported, "_NET_SUPPORTED"},
      {&a.net_wm_name, "_NET_WM_NAME"},
      {&a.net_wm_icon_name, "_NET_WM_ICON_NAME"},
      {&a.net_wm_icon, "_NET_WM_ICON"},
      {&a.net_wm_pid, "_NET_WM_PID"},
      {&a.net_wm_ping, "_NET_WM_PING"},
      {&a.net_wm_state, "_NET_WM_STATE"},
      {&a.net_wm_state_above, "_NET_WM_STATE_ABOVE"},
      {&a.net_wm_state_modal, "_NET_WM_STATE_MODAL"},
      {&a.net_wm_state_hidden, "_NET_WM_STATE_HIDDEN"},
      {&a.net_wm_state_maximized_vert, "_NET_WM_STATE_MAXIMIZED_VERT"},
      {&a.net_wm_state_maximized_horz, "_NET_WM_STATE_MAXIMIZED_HORZ"},
      {&a.net_wm_state_fullscreen, "_NET_WM_STATE_FULLSCREEN"},
      {&a.net_wm_window_type, "_NET_WM_WINDOW_TYPE"},
      {&a.net_wm_window_type_normal, "_NET_WM_WINDOW_TYPE_NORMAL"},
      {&a.net_wm_window_type_dialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
      {&a.net_wm_window_type_popup_menu, "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
      {&a.net_wm_window_type_dnd, "_NET_WM_WINDOW_TYPE_DND"},
      {&a.net_frame_extents, "_NET_FRAME_EXTENTS"},
      {&a.net_workarea, "_NET_WORKAREA"},
      {&a.net_current_desktop, "_NET_CURRENT_DESKTOP"},
      {&a.net_request_frame_extents, "_NET_REQUEST_FRAME_EXTENTS"},
      {&a.net_moveresize_window, "_NET_MOVERESIZE_WINDOW"},
      {&a.net_wm_moveresize, "_NET_WM_MOVERESIZE"},
      {&a.net_active_window, "_NET_ACTIVE_WINDOW"},
      {&a.net_client_list, "_NET_CLIENT_LIST"},
      {&a.net_client_list_stacking, "_NET_CLIENT_LIST_STACKING"},
      {&a.net_wm_cm_s, cm.c_str()},
      {&a.motif_wm_hints, "_MOTIF_WM_HINTS"},
  };
  constexpr int kCount = static_cast<int>(sizeof(names) / sizeof(names[0]));
  char* list[kCount];
  Atom values[kCount];
  for (int i = 0; i < kCount; ++i) list[i] = const_cast<char*>(names[i].name);
  XInternAtoms(dpy_, list, kCount, False, values);
  for (int i = 0; i < kCount; ++i) *names[i].slot = values[i];
  root_events_ = std::make_unique<RootEvents>(dpy_, root_);
}

Connection::~Connection() {
  // XCloseDisplay frees the extension entry; its private record is ours to free.
  if (XExtData* d = XFindOnExtensionList(DisplayExtensions(dpy_), ext_number_)) {
    std::free(d->private_data);
    d->private_data = nullptr;
  }
  XCloseDisplay(dpy_);
}

unsigned long Connection::NextSerial() const {
  return NextRequest(dpy_);
}

void Connection::RecordError(unsigned long serial) {
  last_error_serial_ = std::max(last_error_serial_, serial);
  ++error_count_;
}

bool Connection::FailedSince(unsigned long serial) {
  XSync(dpy_, False);
  return error_count_ != 0 && last_error_serial_ >= serial;
}

void Connection::Observe(const XEvent& ev) {
  if (ev.type == PropertyNotify && ev.xproperty.window == root_ &&
      ev.xproperty.atom == atoms_.net_supported) {
    wm_supported_.reset();
    wm_supported_queued_ = 0;
  }
}

std::size_t Connection::CountQueued(const std::function<bool(const XEvent&)>& match) {
  struct Scan {
    const std::function<bool(const XEvent&)>* match;
    std::size_t found;
  } scan{&match, 0};
  // XCheckIfEvent shows the predicate every queued event once (after reading what has
  // arrived); one that never says yes removes nothing from the queue.
  auto count = [](Display*, XEvent* ev, XPointer arg) -> Bool {
    auto* s = reinterpret_cast<Scan*>(arg);
    if ((*s->match)(*ev)) ++s->found;
    return False;
  };
  XEvent unused;
  XCheckIfEvent(dpy_, &unused, count, reinterpret_cast<XPointer>(&scan));
  return scan.found;
}

bool Connection::WaitForQueued(const std::function<bool(const XEvent&)>& match, std::size_t count,
                               int timeout_ms) {
  const std::uint64_t deadline = MonotonicUs() + static_cast<std::uint64_t>(timeout_ms) * 1000u;
  for (;;) {
    if (CountQueued(match) >= count) return true;
    const std::uint64_t now = MonotonicUs();
    if (now >= deadline) return false;
    pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
    const int left_ms = static_cast<int>((deadline - now + 999) / 1000);
    if (poll(&fd, 1, left_ms) < 0 && errno != EINTR) return false;
  }
}

std::optional<std::vector<unsigned char>> Connection::GetProperty(Window w, Atom property,
                                                                  Atom type, int* format_out,
                                                                  Atom* type_out) {
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // 1 << 20 longs is far more than any caption or hint; an icon that big is refused. A
  // request with a reply learns of its failure from the reply: no extra round trip.
  int status = XGetWindowProperty(dpy_, w, property, 0, 1 << 20, False, type, &actual_type,
                                  &actual_format, &count, &after, &data);
  if (status != Success || actual_type == None) {
    if (data) XFree(data);
    return std::nullopt;
  }
  std::size_t unit = actual_format == 8 ? 1 : actual_format == 16 ? sizeof(short) : sizeof(long);
  std::vector<unsigned char> bytes(data, data + count * unit);
  XFree(data);
  if (format_out) *format_out = actual_format;
  if (type_out) *type_out = actual_type;
  return bytes;
}

std::vector<long> Connection::GetCardinals(Window w, Atom property, Atom type) {
  int format = 0;
  auto bytes = GetProperty(w, property, type, &format);
  std::vector<long> out;
  if (!bytes || format != 32) return out;
  // Format 32 comes back as an array of C longs, whatever their width.
  out.resize(bytes->size() / sizeof(long));
  // An empty property (a window with no state at all) has no data to copy from, and
  // memcpy's pointers must not be null even for no bytes.
  if (!out.empty()) std::memcpy(out.data(), bytes->data(), out.size() * sizeof(long));
  return out;
}

const std::vector<long>& Connection::WmSupported() {
  const Window root = root_;
  const Atom supported = atoms_.net_supported;
  auto changed = [root, supported](const XEvent& ev) {
    return ev.type == PropertyNotify && ev.xproperty.window == root &&
           ev.xproperty.atom == supported;
  };
  // A change the loop has not dispatched yet counts once: the read after it has it.
  const std::size_t queued = wm_supported_ ? CountQueued(changed) : 0;
  if (!wm_supported_ || queued > wm_supported_queued_) {
    // Changes are asked for before the read, so none can fall between the two.
    root_events_->Want(&wm_supported_, PropertyChangeMask);
    wm_supported_ = GetCardinals(root_, supported, XA_ATOM);
    wm_supported_queued_ = CountQueued(changed);
  }
  return *wm_supported_;
}

bool Connection::WmSupports(Atom a) {
  const std::vector<long>& list = WmSupported();
  return std::find(list.begin(), list.end(), static_cast<long>(a)) != list.end();
}

bool Connection::WmPresent() {
  return !WmSupported().empty();
}

void Connection::SendClientMessage(Window target, Window about, Atom type, long l0, long l1,
                                   long l2, long l3, long l4) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = about;
  ev.xclient.message_type = type;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = l0;
  ev.xclient.data.l[1] = l1;
  ev.xclient.data.l[2] = l2;
  ev.xclient.data.l[3] = l3;
  ev.xclient.data.l[4] = l4;
  XSendEvent(dpy_, target, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

std::optional<Extents> Connection::FrameExtents(Window w) {
  auto v = GetCardinals(w, atoms_.net_frame_extents, XA_CARDINAL);
  if (v.size() < 4) return std::nullopt;
  const long widths[4] = {v[0], v[1], v[2], v[3]};
  return BelievedExtents(widths);
}

}  // namespace platform::x11
