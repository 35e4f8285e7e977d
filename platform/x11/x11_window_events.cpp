// X events of our windows, turned into what the toolkit listens for.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "base/utf8.h"
#include "platform/x11/x11_keys.h"
#include "platform/x11/x11_window.h"

namespace platform::x11 {

void X11Window::HandleEvent(XEvent& ev) {
  switch (ev.type) {
    case Expose:
      // Lost before the show's whole picture reached the window: that put has restored it.
      if (ev.xexpose.serial < whole_put_serial_) break;
      // Events come in the server's order: no earlier exposure follows this one.
      whole_put_serial_ = 0;
      listener_->OnExpose(
          Rect::FromSize(ev.xexpose.x, ev.xexpose.y, ev.xexpose.width, ev.xexpose.height));
      break;
    case ButtonPress:
      OnButton(ev, true);
      break;
    case ButtonRelease:
      OnButton(ev, false);
      break;
    case MotionNotify:
      OnMotion(ev);
      break;
    case EnterNotify:
      LostGrab(ev);
      if (enabled_ && ev.xcrossing.mode == NotifyNormal) {
        listener_->OnMouseMove(ShiftFromState(ev.xcrossing.state),
                               {ev.xcrossing.x, ev.xcrossing.y});
      }
      break;
    case LeaveNotify:
      LostGrab(ev);
      // Leaves caused by a grab starting are not the pointer leaving.
      if (ev.xcrossing.mode != NotifyGrab && ev.xcrossing.detail != NotifyInferior) {
        listener_->OnMouseLeave();
      }
      break;
    case KeyPress:
      OnKey(ev);
      break;
    case FocusIn:
      OnFocus(ev, true);
      break;
    case FocusOut:
      OnFocus(ev, false);
      break;
    case ConfigureNotify:
      OnConfigure(ev);
      break;
    case UnmapNotify:
      // A grab ends with its window's viewability; the server tells no more than this.
      if (captured_ && ev.xunmap.window == window_ && ev.xunmap.serial >= grab_serial_) {
        captured_ = false;
        listener_->OnCaptureLost();
      }
      break;
    case ClientMessage:
      OnClientMessage(ev);
      break;
    case DestroyNotify:
      // Our own destruction unregisters the window first, so this is someone else's.
      if (ev.xdestroywindow.window == window_) OnDestroyed();
      break;
    case PropertyNotify:
      if (ev.xproperty.atom == conn_.atoms().net_frame_extents) OnExtentsChanged(ev);
      break;
    default:
      break;
  }
}

// The server ends our grab by itself when the window stops being viewable (minimised,
// hidden, another desktop): the ungrab's crossing events come while we still think we hold
// it. One of an ungrab of ours that came before the present grab is older than the grab.
void X11Window::LostGrab(const XEvent& ev) {
  const XCrossingEvent& e = ev.xcrossing;
  if (e.mode != NotifyUngrab || !captured_ || e.serial < grab_serial_) return;
  captured_ = false;
  listener_->OnCaptureLost();
}

void X11Window::OnButton(const XEvent& ev, bool press) {
  const XButtonEvent& e = ev.xbutton;
  // A disabled form too: its focus hands itself on to the dialog it waits for (OnFocus).
  if (press) TakeFocusWithoutWm(e.time);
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

void X11Window::OnMotion(const XEvent& ev) {
  const XMotionEvent& e = ev.xmotion;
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

void X11Window::OnKey(XEvent& ev) {
  XKeyEvent& e = ev.xkey;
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
      typed = base::utf8::DecodeReplacing(text);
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

void X11Window::OnFocus(const XEvent& ev, bool in) {
  const XFocusChangeEvent& e = ev.xfocus;
  // Any focus in, of whatever mode: where the focus follows the pointer (no window manager)
  // the keys come with no other.
  if (in) EnsureInputContext();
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
      for (X11Window* other : OwnedBy(dispatch_, window_)) {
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
  Dispatcher& dispatch = dispatch_;
  deferred_.Defer([&dispatch, self] {
    auto* w = dynamic_cast<X11Window*>(dispatch.Find(self));
    if (w && !w->has_focus_ && w->active_) {
      w->active_ = false;
      w->listener_->OnActivate(false);
    }
  });
}

void X11Window::OnConfigure(const XEvent& ev) {
  const XConfigureEvent& e = ev.xconfigure;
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
  // The server carried our pixels along, with those a standing drawing was inverting: put
  // them back clean, and the drawing is repaired over them as over any repaint.
  const bool carried = configured_at_ && *configured_at_ != origin;
  configured_at_ = origin;
  if (carried && drawings_.InkStanding()) presenter_->Repaint({0, 0, now.Width(), now.Height()});
  if (moved) listener_->OnMoved(origin);
}

void X11Window::OnClientMessage(const XEvent& ev) {
  const XClientMessageEvent& e = ev.xclient;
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

void X11Window::OnDestroyed() {
  gone_ = true;
  shown_ = false;
  // The server ended the grab with the window; no release will come.
  const bool had_capture = captured_;
  captured_ = false;
  dispatch_.Unregister(window_);
  overlays_.Remove(window_);
  if (had_capture) listener_->OnCaptureLost();
  listener_->OnDestroyed();
}

std::vector<X11Window*> OwnedBy(const Dispatcher& dispatch, Window owner) {
  std::vector<X11Window*> out;
  dispatch.ForEachSink([&](EventSink* s) {
    auto* w = dynamic_cast<X11Window*>(s);
    if (w && w->Owner() == owner) out.push_back(w);
  });
  return out;
}

unsigned X11Window::Dpi() const {
  return scale_.Dpi();
}

void X11Window::DesktopDpiChanged(unsigned dpi) {
  // X proposes no new place: the window is rescaled where it stands.
  if (listener_ && !gone_) listener_->OnDpiChanged(dpi, Rect{});
}

}  // namespace platform::x11
