#include "platform/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "base/ascii.h"
#include "base/utf8.h"

namespace platform::x11 {
namespace {

// Visibility changes are not handled; they make sure the window's becoming viewable is an
// event of its own even when something covers it whole (Show waits for that).
constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            LeaveWindowMask | FocusChangeMask | StructureNotifyMask |
                            PropertyChangeMask | VisibilityChangeMask;
// How long a window manager may take to answer a request for a window's frame extents.
constexpr int kExtentsTimeoutMs = 200;

// _MOTIF_WM_HINTS, the one way to ask most window managers for a frame without some buttons.
constexpr long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr long kMwmFuncMove = 4, kMwmFuncMinimize = 8, kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2, kMwmDecorTitle = 8, kMwmDecorMenu = 16, kMwmDecorMinimize = 32;

std::string ProgramName() {
  // program_invocation_short_name without relying on the GNU extension.
  char buf[256] = {};
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "kest";
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetUtf8Property(Connection& c, Window w, Atom property, std::string_view utf8) {
  std::string text = base::utf8::ReplaceMalformed(utf8);
  XChangeProperty(c.dpy(), w, property, c.atoms().utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

// WM_NAME and WM_ICON_NAME for window managers and tools that read only the old properties:
// Latin-1 when the text fits, else UTF-8, which they all display today.
void SetLegacyName(Connection& c, Window w, Atom property, std::string_view utf8) {
  std::u32string cps = base::utf8::DecodeReplacing(utf8);
  bool latin1 = std::all_of(cps.begin(), cps.end(), [](char32_t cp) { return cp <= 0xFF; });
  if (!latin1) {
    SetUtf8Property(c, w, property, utf8);
    return;
  }
  std::string bytes;
  for (char32_t cp : cps) bytes.push_back(static_cast<char>(cp));
  XChangeProperty(c.dpy(), w, property, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bytes.data()),
                  static_cast<int>(bytes.size()));
}

unsigned int FontCursorFor(Cursor c) {
  switch (c) {
    case Cursor::kArrow:
      return XC_left_ptr;
    case Cursor::kHandPoint:
      return XC_hand2;
    case Cursor::kIBeam:
      return XC_xterm;
    case Cursor::kSizeAll:
      return XC_fleur;
    case Cursor::kWait:
      return XC_watch;
  }
  return XC_left_ptr;
}

}  // namespace

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

X11Window::X11Window(Connection& conn, const WindowRooms& rooms, const WindowStyle& style,
                     WindowListener* listener, ShmUse shm)
    : conn_(conn),
      dispatch_(rooms.dispatch),
      overlays_(rooms.overlays),
      deferred_(rooms.deferred),
      input_method_(rooms.input_method),
      cursors_(rooms.cursors),
      drawings_(rooms.drawings),
      scale_(rooms.scale),
      style_(style),
      listener_(listener),
      menu_(style) {
  Display* dpy = conn_.dpy();
  XSetWindowAttributes attrs{};
  // No background: the server does not flash a colour before we present the buffer.
  attrs.background_pixmap = None;
  attrs.border_pixel = 0;
  attrs.event_mask = kEventMask;
  attrs.override_redirect = Managed() ? False : True;
  attrs.save_under = Managed() ? False : True;
  window_ = XCreateWindow(
      dpy, conn_.root(), 0, 0, 1, 1, 0, CopyFromParent, InputOutput, CopyFromParent,
      CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWSaveUnder, &attrs);
  dispatch_.Register(window_, this);
  if (!Managed()) overlays_.Add(window_);
  above_ = style_.stay_on_top;
  SetInitialProperties();

  if (Managed() && conn_.WmSupports(conn_.atoms().net_request_frame_extents)) {
    // Asked now, so the toolkit can centre the outer rectangle before the first show; sent
    // at once, so the window manager works on it while the rest is made.
    conn_.SendClientMessage(conn_.root(), window_, conn_.atoms().net_request_frame_extents, 0);
    XFlush(dpy);
    extents_requested_ = true;
  }
  presenter_ = std::make_unique<Presenter>(conn_, window_, shm);
  if (extents_requested_) presenter_->AskForShmNow();
  XFlush(dpy);
}

X11Window::~X11Window() {
  Display* dpy = conn_.dpy();
  if (captured_) XUngrabPointer(dpy, CurrentTime);
  if (xic_) XDestroyIC(xic_);
  presenter_.reset();
  dispatch_.Unregister(window_);
  overlays_.Remove(window_);
  if (!gone_) XDestroyWindow(dpy, window_);
  XFlush(dpy);
}

void X11Window::EnsureInputContext() {
  if (xic_ || input_context_tried_) return;
  input_context_tried_ = true;
  XIM im = input_method_.Get();
  if (!im) return;
  xic_ = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, window_,
                   XNFocusWindow, window_, nullptr);
  if (!xic_) return;
  long filter = 0;
  if (!XGetICValues(xic_, XNFilterEvents, &filter, nullptr)) {
    XSelectInput(conn_.dpy(), window_, kEventMask | filter);
  }
}

void X11Window::SetInitialProperties() {
  Display* dpy = conn_.dpy();
  const Atoms& a = conn_.atoms();
  if (Managed()) {
    Atom protocols[] = {a.wm_delete_window, a.net_wm_ping};
    XSetWMProtocols(dpy, window_, protocols, 2);
  }
  long pid = static_cast<long>(getpid());
  XChangeProperty(dpy, window_, a.net_wm_pid, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&pid), 1);
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) == 0) {
    XChangeProperty(dpy, window_, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<unsigned char*>(host), static_cast<int>(std::strlen(host)));
  }

  std::string name = ProgramName();
  taskbar_title_ = name;
  std::string res_class = name;
  if (!res_class.empty()) res_class[0] = base::AsciiUpper(res_class[0]);
  XClassHint class_hint;
  class_hint.res_name = name.data();
  class_hint.res_class = res_class.data();
  XSetClassHint(dpy, window_, &class_hint);

  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = Managed() ? True : False;  // menus and hints never take the focus
  hints.initial_state = NormalState;
  XSetWMHints(dpy, window_, &hints);

  // A dialog frame has only a close button; window managers that choose the buttons by the
  // window type draw none other for a dialog. NORMAL follows for those that know no dialogs.
  std::vector<Atom> types;
  if (!Managed()) {
    types = {a.net_wm_window_type_popup_menu};
  } else if (style_.frame == FrameStyle::kDialog) {
    types = {a.net_wm_window_type_dialog, a.net_wm_window_type_normal};
  } else {
    types = {a.net_wm_window_type_normal};
  }
  XChangeProperty(dpy, window_, a.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(types.data()), static_cast<int>(types.size()));
  if (Managed()) {
    SetMotifHints();
    UpdateSizeHints();
    if (above_) SetState(a.net_wm_state_above, true);
  }
}

void X11Window::SetMotifHints() {
  long functions = kMwmFuncMove | kMwmFuncClose;
  long decorations = 0;
  bool minimize = style_.minimize_box && style_.frame != FrameStyle::kDialog;
  if (minimize) functions |= kMwmFuncMinimize;
  if (style_.frame == FrameStyle::kDialog || style_.frame == FrameStyle::kSingle) {
    decorations = kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu;
    if (minimize) decorations |= kMwmDecorMinimize;
  }
  long hints[5] = {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0};
  XChangeProperty(conn_.dpy(), window_, conn_.atoms().motif_wm_hints, conn_.atoms().motif_wm_hints,
                  32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
}

void X11Window::UpdateSizeHints() {
  XSizeHints* h = XAllocSizeHints();
  if (!h) return;
  // The toolkit places every form itself: the position is the user's (USPosition), the size
  // fixed, and StaticGravity makes the position that of the client area, not of the frame.
  h->flags = USPosition | PPosition | USSize | PSize | PMinSize | PMaxSize | PWinGravity;
  h->x = client_.left;
  h->y = client_.top;
  h->width = h->min_width = h->max_width = std::max(1, client_.Width());
  h->height = h->min_height = h->max_height = std::max(1, client_.Height());
  h->win_gravity = StaticGravity;
  XSetWMNormalHints(conn_.dpy(), window_, h);
  XFree(h);
}

void X11Window::SetState(Atom state, bool on) {
  const Atoms& a = conn_.atoms();
  if (!shown_) {
    // A withdrawn window's state is a property the window manager reads when it takes the
    // window (and removes when it lets go); while shown only a request changes it. Until the
    // first map only we write it: our own copy spares reading it back.
    std::vector<long> states =
        ever_mapped_ ? conn_.GetCardinals(window_, a.net_wm_state, XA_ATOM) : unmapped_states_;
    states.erase(std::remove(states.begin(), states.end(), static_cast<long>(state)), states.end());
    if (on) states.push_back(static_cast<long>(state));
    if (!ever_mapped_) unmapped_states_ = states;
    XChangeProperty(conn_.dpy(), window_, a.net_wm_state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states.data()),
                    static_cast<int>(states.size()));
    return;
  }
  conn_.SendClientMessage(conn_.root(), window_, a.net_wm_state, on ? 1 : 0,
                          static_cast<long>(state), 0, kSourceApplication);
}

void X11Window::SetCaption(std::string_view utf8) {
  SetUtf8Property(conn_, window_, conn_.atoms().net_wm_name, utf8);
  SetLegacyName(conn_, window_, XA_WM_NAME, utf8);
  XFlush(conn_.dpy());
}

void X11Window::SetTaskbarTitle(std::string_view utf8) {
  taskbar_title_ = base::utf8::ReplaceMalformed(utf8);
  SetUtf8Property(conn_, window_, conn_.atoms().net_wm_icon_name, utf8);
  SetLegacyName(conn_, window_, XA_WM_ICON_NAME, utf8);
  // Window managers read WM_CLASS once, when they take the window: only then does the class
  // name a taskbar groups by follow the title.
  if (!ever_mapped_ && !taskbar_title_.empty()) {
    std::string name = ProgramName();
    XClassHint class_hint;
    class_hint.res_name = name.data();
    class_hint.res_class = taskbar_title_.data();
    XSetClassHint(conn_.dpy(), window_, &class_hint);
  }
  XFlush(conn_.dpy());
}

void X11Window::SetIcon(const gfx::Image& icon) {
  constexpr int kMaxIconSide = 512;
  if (icon.Empty() || icon.Width() > kMaxIconSide || icon.Height() > kMaxIconSide) return;
  // _NET_WM_ICON: width, height, then ARGB pixels, each in a C long (format 32).
  std::vector<long> data;
  data.reserve(2 + static_cast<std::size_t>(icon.Width()) * icon.Height());
  data.push_back(icon.Width());
  data.push_back(icon.Height());
  for (int y = 0; y < icon.Height(); ++y) {
    for (int x = 0; x < icon.Width(); ++x) {
      gfx::Color c = icon.Pixel(x, y);
      unsigned long argb = 0xFF000000ul | (static_cast<unsigned long>(gfx::RedOf(c)) << 16) |
                           (static_cast<unsigned long>(gfx::GreenOf(c)) << 8) |
                           static_cast<unsigned long>(gfx::BlueOf(c));
      data.push_back(static_cast<long>(argb));
    }
  }
  XChangeProperty(conn_.dpy(), window_, conn_.atoms().net_wm_icon, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(conn_.dpy());
}

void X11Window::SetClientRect(const Rect& screen) {
  // The server takes no empty window: the smallest is 1 x 1.
  client_ = Rect::FromSize(screen.left, screen.top, std::max(1, screen.Width()),
                           std::max(1, screen.Height()));
  if (Managed()) UpdateSizeHints();
  XMoveResizeWindow(conn_.dpy(), window_, client_.left, client_.top,
                    static_cast<unsigned>(client_.Width()),
                    static_cast<unsigned>(client_.Height()));
  XFlush(conn_.dpy());
}

Rect X11Window::FrameExtents() {
  if (!Managed()) return {};
  if (!extents_ && !conn_.WmSupports(conn_.atoms().net_frame_extents)) {
    // Nobody sets the property where no window manager announces it: there is no frame to
    // ask the server about. One that starts later sets it, and its PropertyNotify reads it.
    extents_ = Extents{};
  }
  if (!extents_) {
    // The window manager answers a request for the extents of a window it has not taken yet
    // by setting the property: wait for its PropertyNotify, a moment at most. The events are
    // counted before the property is read, so a change just after the read is one more.
    const Window self = window_;
    const Atom extents_atom = conn_.atoms().net_frame_extents;
    auto set = [self, extents_atom](const XEvent& ev) {
      return ev.type == PropertyNotify && ev.xproperty.window == self &&
             ev.xproperty.atom == extents_atom;
    };
    const bool answer_due = extents_requested_ && !ever_mapped_;
    const std::size_t before = answer_due ? conn_.CountQueued(set) : 0;
    extents_read_serial_ = conn_.NextSerial();
    extents_ = conn_.FrameExtents(window_);
    if (!extents_ && answer_due && conn_.WaitForQueued(set, before + 1, kExtentsTimeoutMs)) {
      extents_read_serial_ = conn_.NextSerial();
      extents_ = conn_.FrameExtents(window_);
    }
    extents_requested_ = false;
  }
  if (!extents_) return {};
  return {extents_->left, extents_->top, extents_->right, extents_->bottom};
}

void X11Window::OnExtentsChanged(const XEvent& ev) {
  // The wait for the first answer finds its PropertyNotify queued and reads the property
  // after it: that change is known already.
  if (extents_ && ev.xproperty.serial < extents_read_serial_) return;
  const Rect before =
      extents_ ? Rect{extents_->left, extents_->top, extents_->right, extents_->bottom} : Rect{};
  extents_.reset();
  const Rect now = FrameExtents();
  if (now != before) listener_->OnFrameExtents(now);
}

void X11Window::SetOwner(NativeWindow* owner) {
  auto* o = dynamic_cast<X11Window*>(owner);
  owner_ = o ? o->window_ : 0;
  if (!Managed()) return;
  if (owner_) {
    XSetTransientForHint(conn_.dpy(), window_, owner_);
  } else {
    XDeleteProperty(conn_.dpy(), window_, conn_.atoms().wm_transient_for);
  }
  // A dialog owned by a stay-on-top form must not fall behind it: transients stay above their
  // owner in most window managers, and the above layer makes sure in the others.
  bool above = style_.stay_on_top || (o && o->above_);
  if (above != above_) {
    above_ = above;
    SetState(conn_.atoms().net_wm_state_above, above_);
  }
  XFlush(conn_.dpy());
}

void X11Window::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_ && captured_) SetCapture(false);
}

void X11Window::ReleasePicture() {
  if (presenter_) presenter_->Release();
  // What the window's opening freed on the heap in the middle of it (the text engine's font
  // search, the work of its paint) goes back to the system too, not only what lies at its top.
  malloc_trim(0);
}

void X11Window::Present(const gfx::Image& back_buffer, const Rect& dirty) {
  if (gone_) return;
  // Nothing can show before the first map, and Show brings the whole picture.
  if (!ever_mapped_) return;
  // The standing drawings go back over the new pixels inside the same bracket.
  X11ScreenDrawings::Present present(drawings_, window_);
  presenter_->Present(back_buffer, dirty);
  present.Done(dirty.Intersect(back_buffer.Bounds()), client_);
}

void X11Window::SetCapture(bool capture) {
  if (gone_) return;
  Display* dpy = conn_.dpy();
  if (capture) {
    unsigned mask =
        ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    grab_serial_ = NextRequest(dpy);
    captured_ = XGrabPointer(dpy, window_, False, mask, GrabModeAsync, GrabModeAsync, None, None,
                             CurrentTime) == GrabSuccess;
  } else {
    // Also ends the grab the server took at the button press, as ReleaseCapture does.
    XUngrabPointer(dpy, CurrentTime);
    captured_ = false;
  }
  XFlush(dpy);
}

void X11Window::SetCursor(Cursor c) {
  // Asked on every pointer move: only a change of shape goes to the server.
  if (cursor_ == c) return;
  cursor_ = c;
  Display* dpy = conn_.dpy();
  XDefineCursor(dpy, window_, cursors_.Get(FontCursorFor(c)));
  XFlush(dpy);
}

void X11Window::AppendMenuItem(unsigned command, std::string_view text) {
  menu_.Append(command, base::utf8::ReplaceMalformed(text));
}

void X11Window::EnableMenuItem(unsigned command, bool enabled) {
  menu_.Enable(command, enabled);
}

}  // namespace platform::x11
