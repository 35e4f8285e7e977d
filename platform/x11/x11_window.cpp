#include "platform/x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/x11/x11_event_loop.h"
#include "platform/x11/x11_keys.h"
#include "platform/x11/x11_utf8.h"

namespace platform::x11 {
namespace {

constexpr long kEventMask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                            ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                            LeaveWindowMask | FocusChangeMask | StructureNotifyMask |
                            PropertyChangeMask;

// _MOTIF_WM_HINTS, the one way to ask most window managers for a frame without some buttons.
constexpr long kMwmHintsFunctions = 1, kMwmHintsDecorations = 2;
constexpr long kMwmFuncMove = 4, kMwmFuncMinimize = 8, kMwmFuncClose = 32;
constexpr long kMwmDecorBorder = 2, kMwmDecorTitle = 8, kMwmDecorMenu = 16, kMwmDecorMinimize = 32;

// _NET_WM_MOVERESIZE directions.
constexpr long kMoveResizeMove = 8, kMoveResizeMoveKeyboard = 10;
// Source indication of EWMH requests: 1 an application, 2 a pager acting for the user.
constexpr long kSourceApplication = 1;
constexpr int kAnimationSteps = 10;
constexpr int kAnimationMs = 200;

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string ProgramName() {
  // program_invocation_short_name without relying on the GNU extension.
  char buf[256] = {};
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "kest";
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetUtf8Property(Connection& c, Window w, Atom property, std::string_view utf8) {
  std::string text = SanitizeUtf8(utf8);
  XChangeProperty(c.dpy(), w, property, c.atoms().utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()),
                  static_cast<int>(text.size()));
}

// WM_NAME and WM_ICON_NAME for window managers and tools that read only the old properties:
// Latin-1 when the text fits, else UTF-8, which they all display today.
void SetLegacyName(Connection& c, Window w, Atom property, std::string_view utf8) {
  std::u32string cps = DecodeUtf8(utf8);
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

X11Window::X11Window(Connection& conn, const WindowStyle& style, WindowListener* listener,
                     ShmUse shm)
    : conn_(conn), style_(style), listener_(listener), menu_(style) {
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
  conn_.Register(window_, this);
  if (!Managed()) conn_.AddOverlay(window_);
  presenter_ = std::make_unique<Presenter>(conn_, window_, shm);
  above_ = style_.stay_on_top;
  SetInitialProperties();

  if (XIM im = conn_.InputMethod()) {
    xic_ = XCreateIC(im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                     window_, XNFocusWindow, window_, nullptr);
    if (xic_) {
      long filter = 0;
      if (!XGetICValues(xic_, XNFilterEvents, &filter, nullptr)) {
        XSelectInput(dpy, window_, kEventMask | filter);
      }
    }
  }
  if (Managed() && conn_.WmSupports(conn_.atoms().net_request_frame_extents)) {
    // Asked now, so the toolkit can centre the outer rectangle before the first show.
    conn_.SendClientMessage(conn_.root(), window_, conn_.atoms().net_request_frame_extents, 0);
    extents_requested_ = true;
  }
  XFlush(dpy);
}

X11Window::~X11Window() {
  Display* dpy = conn_.dpy();
  if (captured_) XUngrabPointer(dpy, CurrentTime);
  if (xic_) XDestroyIC(xic_);
  presenter_.reset();
  conn_.Unregister(window_);
  conn_.RemoveOverlay(window_);
  XDestroyWindow(dpy, window_);
  if (cursor_) XFreeCursor(dpy, cursor_);
  XFlush(dpy);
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
  if (!res_class.empty()) res_class[0] = static_cast<char>(std::toupper(res_class[0]));
  XClassHint class_hint;
  class_hint.res_name = name.data();
  class_hint.res_class = res_class.data();
  XSetClassHint(dpy, window_, &class_hint);

  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = Managed() ? True : False;  // menus and hints never take the focus
  hints.initial_state = NormalState;
  XSetWMHints(dpy, window_, &hints);

  Atom type = Managed() ? a.net_wm_window_type_normal : a.net_wm_window_type_popup_menu;
  XChangeProperty(dpy, window_, a.net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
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
    // window (and removes when it lets go); while shown only a request changes it.
    std::vector<long> states = conn_.GetCardinals(window_, a.net_wm_state, XA_ATOM);
    states.erase(std::remove(states.begin(), states.end(), static_cast<long>(state)), states.end());
    if (on) states.push_back(static_cast<long>(state));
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
  taskbar_title_ = SanitizeUtf8(utf8);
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

Rect X11Window::FrameExtents() const {
  if (!Managed()) return {};
  if (!extents_) {
    extents_ = conn_.FrameExtents(window_);
    // The window manager answers a request for the extents of a window it has not taken yet
    // by setting the property; give it a moment.
    for (int i = 0; !extents_ && extents_requested_ && !ever_mapped_ && i < 40; ++i) {
      Sleep(5);
      extents_ = conn_.FrameExtents(window_);
    }
    extents_requested_ = false;
  }
  if (!extents_) return {};
  return {extents_->left, extents_->top, extents_->right, extents_->bottom};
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

bool X11Window::WaitViewable() {
  // The window manager maps its frame first; wait (briefly, it may be gone) until ours shows.
  for (int i = 0; i < 400; ++i) {
    XWindowAttributes wa;
    if (!XGetWindowAttributes(conn_.dpy(), window_, &wa)) return false;
    if (wa.map_state == IsViewable) return true;
    Sleep(5);
  }
  return false;
}

void X11Window::Show(ShowAnimation animation) {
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
  bool first = !ever_mapped_;
  ever_mapped_ = true;
  XMapRaised(dpy, window_);
  if (first) {
    // Some window managers honour the position only from a configure after the map.
    XMoveWindow(dpy, window_, client_.left, client_.top);
  }
  XFlush(dpy);
  bool viewable = WaitViewable();
  if (withdrawn && above_ && Managed()) {
    // Asked once more now the window manager has the window: some read the initial state
    // late or not at all, and one that is still letting go of an earlier window with the same
    // id may have just removed it.
    SetState(conn_.atoms().net_wm_state_above, true);
  }
  if (!presenter_->HasContent()) {
    // Nothing presented yet: let the toolkit paint before anything shows.
    listener_->OnExpose({0, 0, client_.Width(), client_.Height()});
  }
  if (animate) {
    if (viewable) AnimateGrow();
    XShapeCombineMask(dpy, window_, ShapeBounding, 0, 0, None, ShapeSet);
  }
  presenter_->Repaint({0, 0, client_.Width(), client_.Height()});
  XFlush(dpy);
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
    Sleep(kAnimationMs / kAnimationSteps);
  }
}

void X11Window::Hide() {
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
                            kSourceApplication, static_cast<long>(conn_.LastEventTime()), 0);
  } else {
    XWindowAttributes wa;
    if (XGetWindowAttributes(dpy, window_, &wa) && wa.map_state == IsViewable) {
      XSetInputFocus(dpy, window_, RevertToParent, CurrentTime);
    }
  }
}

void X11Window::BringToFront() {
  XRaiseWindow(conn_.dpy(), window_);
  if (Managed() && shown_) Activate();
  XFlush(conn_.dpy());
}

void X11Window::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled_ && captured_) SetCapture(false);
}

void X11Window::Present(const gfx::Image& back_buffer, const Rect& dirty) {
  presenter_->Present(back_buffer, dirty);
}

void X11Window::SetCapture(bool capture) {
  Display* dpy = conn_.dpy();
  if (capture) {
    unsigned mask =
        ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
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
  Display* dpy = conn_.dpy();
  ::Cursor next = XCreateFontCursor(dpy, FontCursorFor(c));
  XDefineCursor(dpy, window_, next);
  if (cursor_) XFreeCursor(dpy, cursor_);
  cursor_ = next;
  XFlush(dpy);
}

void X11Window::AppendMenuItem(unsigned command, std::string_view text) {
  menu_.Append(command, SanitizeUtf8(text));
}

void X11Window::EnableMenuItem(unsigned command, bool enabled) {
  menu_.Enable(command, enabled);
}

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
        conn_.Dispatch(ev);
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

void X11Window::HandleEvent(XEvent& ev) {
  switch (ev.type) {
    case Expose:
      listener_->OnExpose(
          Rect::FromSize(ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height));
      break;
    case ButtonPress:
      OnButton(ev.xbutton, true);
      break;
    case ButtonRelease:
      OnButton(ev.xbutton, false);
      break;
    case MotionNotify:
      OnMotion(ev.xmotion);
      break;
    case EnterNotify:
      if (enabled_ && ev.xcrossing.mode == NotifyNormal) {
        listener_->OnMouseMove(ShiftFromState(ev.xcrossing.state),
                               {ev.xcrossing.x, ev.xcrossing.y});
      }
      break;
    case LeaveNotify:
      // Leaves caused by a grab starting are not the pointer leaving.
      if (ev.xcrossing.mode != NotifyGrab && ev.xcrossing.detail != NotifyInferior) {
        listener_->OnMouseLeave();
      }
      break;
    case KeyPress:
      OnKey(ev.xkey);
      break;
    case FocusIn:
      OnFocus(ev.xfocus, true);
      break;
    case FocusOut:
      OnFocus(ev.xfocus, false);
      break;
    case ConfigureNotify:
      OnConfigure(ev.xconfigure);
      break;
    case ClientMessage:
      OnClientMessage(ev.xclient);
      break;
    case PropertyNotify:
      if (ev.xproperty.atom == conn_.atoms().net_frame_extents) extents_.reset();
      break;
    default:
      break;
  }
}

void X11Window::OnButton(const XButtonEvent& e, bool press) {
  if (!enabled_) return;
  auto b = ButtonFromX(e.button);
  if (!b) return;
  Point p{e.x, e.y};
  ShiftState s = ShiftFromState(e.state);
  if (press) {
    // X reports the state before the event; the toolkit, like Windows, wants the button in.
    s |= ButtonFlag(*b);
    if (clicks_.Press(*b, p, e.time, 500)) s |= kDoubleClick;
    listener_->OnMouseDown(*b, s, p);
  } else {
    s &= ~ButtonFlag(*b);
    listener_->OnMouseUp(*b, s, p);
  }
}

void X11Window::OnMotion(const XMotionEvent& e) {
  if (!enabled_) return;
  // Only the latest of a run of moves matters; later events of other kinds keep their order.
  Display* dpy = conn_.dpy();
  if (XEventsQueued(dpy, QueuedAlready) > 0) {
    XEvent next;
    XPeekEvent(dpy, &next);
    if (next.type == MotionNotify && next.xmotion.window == window_) return;
  }
  listener_->OnMouseMove(ShiftFromState(e.state), {e.x, e.y});
}

void X11Window::OnKey(XKeyEvent& e) {
  char buf[64];
  KeySym keysym = NoSymbol;
  std::u32string typed;
  if (xic_) {
    Status status = 0;
    int n = Xutf8LookupString(xic_, &e, buf, sizeof buf, &keysym, &status);
    std::string big;
    if (status == XBufferOverflow) {
      big.resize(static_cast<std::size_t>(n));
      n = Xutf8LookupString(xic_, &e, big.data(), n, &keysym, &status);
    }
    if (status == XLookupChars || status == XLookupBoth) {
      std::string_view text = big.empty()
                                  ? std::string_view(buf, static_cast<std::size_t>(n))
                                  : std::string_view(big.data(), static_cast<std::size_t>(n));
      typed = DecodeUtf8(text);
    }
    if (status != XLookupKeySym && status != XLookupBoth) keysym = NoSymbol;
  } else {
    XLookupString(&e, buf, sizeof buf, &keysym, nullptr);
    if (char32_t c = KeysymToChar(keysym)) typed.push_back(c);
  }
  if (!enabled_) return;

  bool ctrl = e.state & ControlMask, alt = e.state & Mod1Mask, shift = e.state & ShiftMask;
  KeySym base = e.keycode ? XLookupKeysym(&e, 0) : NoSymbol;
  int vk = keysym != NoSymbol || base != NoSymbol ? VirtualKey(base, keysym) : 0;
  ShiftState s = ShiftFromState(e.state) & (kShiftKey | kCtrlKey | kAltKey);
  if (vk) listener_->OnKeyDown(vk, s);

  // The keys Windows gives to the window menu and the close command.
  if (alt && base == XK_F4) {
    if (CloseAllowed()) listener_->OnSysCommand(syscmd::kClose);
    return;
  }
  if ((alt && base == XK_space) || base == XK_Menu || (shift && base == XK_F10)) {
    RequestWindowMenu();
    return;
  }

  if (keysym == NoSymbol) {
    // Composed by the input method: text only.
    if (!alt) {
      for (char32_t c : typed) listener_->OnChar(c);
    }
    return;
  }
  char32_t first = typed.empty() ? KeysymToChar(keysym) : typed[0];
  if (char32_t c = CharForKey(keysym, first, ctrl, alt)) listener_->OnChar(c);
  for (std::size_t i = 1; i < typed.size() && !alt; ++i) listener_->OnChar(typed[i]);
}

void X11Window::OnFocus(const XFocusChangeEvent& e, bool in) {
  // Grabs (our popup menu, a move by the window manager) move the focus for a while without
  // the user leaving us; and pointer-root focus is not ours.
  if (e.mode == NotifyGrab || e.mode == NotifyUngrab) return;
  if (e.detail == NotifyPointer || e.detail == NotifyPointerRoot || e.detail == NotifyDetailNone)
    return;
  if (in) {
    has_focus_ = true;
    if (xic_) XSetICFocus(xic_);
    if (!active_) {
      active_ = true;
      listener_->OnActivate(true);
    }
    if (!enabled_) {
      // A disabled form hands the focus to the window it is waiting for (its modal dialog),
      // as Windows does when the user clicks it.
      for (X11Window* other : OwnedBy(conn_, window_)) {
        if (other->Visible() && other->Enabled()) {
          other->BringToFront();
          break;
        }
      }
    }
    return;
  }
  has_focus_ = false;
  if (xic_) XUnsetICFocus(xic_);
  // The window that gets the focus next reports its FocusIn in the same batch when it is
  // ours; the round trip makes sure that event is queued, and the deferred job runs after it.
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(conn_.dpy(), &focus, &revert);
  Window self = window_;
  Connection& conn = conn_;
  conn_.Defer([&conn, self] {
    auto* w = dynamic_cast<X11Window*>(conn.Find(self));
    if (w && !w->has_focus_ && w->active_) {
      w->active_ = false;
      w->listener_->OnActivate(false);
    }
  });
}

void X11Window::OnConfigure(const XConfigureEvent& e) {
  Point origin;
  if (e.send_event) {
    // Window managers send the client's position on the root in a synthetic event.
    origin = {e.x, e.y};
  } else if (Managed()) {
    origin = ClientOriginOnScreen();
  } else {
    origin = {e.x, e.y};
  }
  Rect now = Rect::FromSize(origin.x, origin.y, e.width, e.height);
  bool moved = origin.x != client_.left || origin.y != client_.top;
  client_ = now;
  if (moved) listener_->OnMoved(origin);
}

void X11Window::OnClientMessage(const XClientMessageEvent& e) {
  const Atoms& a = conn_.atoms();
  if (e.message_type != a.wm_protocols || e.format != 32) return;
  Atom protocol = static_cast<Atom>(e.data.l[0]);
  if (protocol == a.wm_delete_window) {
    // The frame's close button and the window manager's Alt+F4: a system command like on
    // Windows, so the toolkit hands it to DefaultSysCommand first.
    if (CloseAllowed()) listener_->OnSysCommand(syscmd::kClose);
  } else if (protocol == a.net_wm_ping) {
    XEvent reply;
    reply.xclient = e;
    reply.xclient.window = conn_.root();
    XSendEvent(conn_.dpy(), conn_.root(), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &reply);
    XFlush(conn_.dpy());
  }
}

std::vector<X11Window*> OwnedBy(Connection& conn, Window owner) {
  std::vector<X11Window*> out;
  conn.ForEachSink([&](EventSink* s) {
    auto* w = dynamic_cast<X11Window*>(s);
    if (w && w->Owner() == owner) out.push_back(w);
  });
  return out;
}

}  // namespace platform::x11
