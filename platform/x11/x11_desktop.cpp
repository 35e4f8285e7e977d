#include "platform/x11/x11_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/x11/x11_desktop_rules.h"
#include "platform/x11/x11_screen_canvas.h"
#include "platform/x11/x11_unmaximize.h"

namespace platform::x11 {
namespace {

// _NET_MOVERESIZE_WINDOW flags: gravity NorthWest (the position is the frame's), x, y, width
// and height given, sent by a pager acting for the user.
constexpr long kMoveResizeFlags = 1 | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11) | (2 << 12);
constexpr long kSourcePager = 2;
// Sizes are 16 bits on the wire and coordinates signed 16 bits: a larger size wraps round
// (70000 arrives as 4464), and one past 32767 reaches beyond any coordinate.
constexpr int kMaxSize = 32767;
constexpr int kMinCoord = -32768, kMaxCoord = 32767;

// Positions and sizes typed by the user meet frame widths here: the sums run in 64 bits and
// end clamped to what the wire holds, so neither an int nor the 16 bits of the wire wrap
// round to the other side of the screen.
int WireCoord(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, kMinCoord, kMaxCoord));
}
unsigned WireSize(std::int64_t v) {
  return static_cast<unsigned>(std::clamp<std::int64_t>(v, 1, kMaxSize));
}

}  // namespace

X11Desktop::X11Desktop(Connection& conn, Dispatcher& dispatch, Overlays& overlays,
                       std::optional<DesktopReach> reach)
    : conn_(conn),
      dispatch_(dispatch),
      overlays_(overlays),
      drawings_(conn, dispatch, reach),
      monitors_(conn, dispatch),
      reads_(conn, overlays, [this](Window w) { Watch(w); }),
      watch_(conn, dispatch, overlays) {}

void X11Desktop::Watch(Window w) {
  // Outside a step nothing read is given again, so nothing needs hearing of its changes.
  if (!memo_.IsOpen()) return;
  if (!watch_.Watch(w)) covered_ = false;
}

void X11Desktop::BeginStep() {
  if (steps_++ == 0) memo_.Open();
}

void X11Desktop::EndStep() {
  if (--steps_ == 0) memo_.Close();
}

template <typename Found, typename Read, typename Keep>
auto X11Desktop::Answer(Found found, Read read, Keep keep) -> decltype(read()) {
  if (!memo_.IsOpen()) return read();
  if (const auto* again = found(Now())) return *again;
  covered_ = true;
  auto answer = read();
  keep(answer, covered_, Now());
  return answer;
}

Point X11Desktop::CursorPos() {
  Window root = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(conn_.dpy(), conn_.root(), &root, &child, &rx, &ry, &wx, &wy, &mask);
  // Only once picking has begun (its first read watches the root) is the pointer a step's
  // key: a program that only asks where the pointer is takes no window's events.
  if (memo_.IsOpen() && watch_.RootWatched()) {
    // What changed before the reply has arrived ahead of it.
    watch_.CountQueued();
    memo_.Sampled({rx, ry}, child, Now());
  }
  return {rx, ry};
}

WindowId X11Desktop::WindowFromPoint(Point p) {
  if (!memo_.IsOpen()) return ReadWindowFromPoint(p);
  if (auto again = memo_.Begin(p, Now())) return *again;
  covered_ = true;
  WindowId answer = ReadWindowFromPoint(p);
  memo_.Answered(answer, covered_);
  return answer;
}

WindowId X11Desktop::Parent(WindowId id) {
  const auto w = static_cast<Window>(id);
  return Answer(
      [&](StepMemo::Stamp now) { return memo_.FindParent(w, now); }, [&] { return ReadParent(w); },
      [&](WindowId v, bool covered, StepMemo::Stamp now) { memo_.KeepParent(w, v, covered, now); });
}

std::optional<Rect> X11Desktop::WindowRect(WindowId id) {
  const auto w = static_cast<Window>(id);
  return Answer([&](StepMemo::Stamp now) { return memo_.FindRect(w, now); },
                [&] { return ReadWindowRect(w); },
                [&](const std::optional<Rect>& v, bool covered, StepMemo::Stamp now) {
                  memo_.KeepRect(w, v, covered, now);
                });
}

std::string X11Desktop::WindowCaption(WindowId id, std::size_t max_chars) {
  const auto w = static_cast<Window>(id);
  return Answer([&](StepMemo::Stamp now) { return memo_.FindCaption(w, max_chars, now); },
                [&] { return reads_.Caption(w, max_chars); },
                [&](const std::string& v, bool covered, StepMemo::Stamp now) {
                  memo_.KeepCaption(w, max_chars, v, covered, now);
                });
}

bool X11Desktop::SetWindowPos(WindowId id, int x, int y, int width, int height) {
  auto w = static_cast<Window>(id);
  Display* dpy = conn_.dpy();
  if (w == 0 || w == conn_.root()) return false;
  // What the picking code has read may change with this.
  watch_.Bump();
  const std::int64_t width64 = WireSize(width), height64 = WireSize(height);
  auto tree = reads_.QueryTree(w);
  if (!tree) return false;
  const bool has_state = reads_.HasWmState(w);
  const bool top_level = IsTopLevel(tree->parent, conn_.root(), [&] { return has_state; });
  // First out of the maximised state, whose size the window manager would keep; the frame
  // widths and the client size are read after that.
  if (top_level && has_state) LeaveMaximized(conn_, dispatch_, w);
  auto wa = reads_.GetAttributes(w);
  if (!wa) return false;
  unsigned long serial = conn_.NextSerial();
  int b = wa->border_width;
  if (top_level) {
    // The frame's widths as they stand now: outer rectangle minus the client's.
    auto outer = WindowRect(id);
    int cx = 0, cy = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, w, conn_.root(), 0, 0, &cx, &cy, &child);
    if (!outer) return false;
    int left = std::max(0, cx - outer->left), top = std::max(0, cy - outer->top);
    int right = std::max(0, outer->right - (cx + wa->width));
    int bottom = std::max(0, outer->bottom - (cy + wa->height));
    const unsigned cw = WireSize(width64 - left - right);
    const unsigned ch = WireSize(height64 - top - bottom);
    const bool managed = has_state;
    if (managed && conn_.WmSupports(conn_.atoms().net_moveresize_window)) {
      conn_.SendClientMessage(conn_.root(), w, conn_.atoms().net_moveresize_window,
                              kMoveResizeFlags, WireCoord(x), WireCoord(y), cw, ch);
    } else if (managed) {
      // A configure request is placed by the client's gravity: a static one names the
      // client's own position, the others the frame's.
      XSizeHints hints{};
      long supplied = 0;
      bool is_static = XGetWMNormalHints(dpy, w, &hints, &supplied) &&
                       (hints.flags & PWinGravity) && hints.win_gravity == StaticGravity;
      XMoveResizeWindow(dpy, w, WireCoord(is_static ? std::int64_t{x} + left : x),
                        WireCoord(is_static ? std::int64_t{y} + top : y), cw, ch);
    } else {
      XMoveResizeWindow(dpy, w, WireCoord(x), WireCoord(y), WireSize(width64 - 2 * b),
                        WireSize(height64 - 2 * b));
    }
    if (!wa->viewable) XMapWindow(dpy, w);
    XRaiseWindow(dpy, w);
    if (managed && conn_.WmSupports(conn_.atoms().net_active_window)) {
      conn_.SendClientMessage(conn_.root(), w, conn_.atoms().net_active_window, kSourcePager,
                              static_cast<long>(dispatch_.LastEventTime()), 0);
    } else if (wa->viewable) {
      XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    }
  } else {
    int px = 0, py = 0;
    Window child = 0;
    XTranslateCoordinates(dpy, tree->parent, conn_.root(), 0, 0, &px, &py, &child);
    XMoveResizeWindow(dpy, w, WireCoord(std::int64_t{x} - px), WireCoord(std::int64_t{y} - py),
                      WireSize(width64 - 2 * b), WireSize(height64 - 2 * b));
    XRaiseWindow(dpy, w);
    XMapWindow(dpy, w);
  }
  // The focus request fails harmlessly for a window that cannot take the focus; only a
  // window that vanished meanwhile makes the call fail.
  bool failed = conn_.FailedSince(serial);
  return !failed || reads_.GetAttributes(w).has_value();
}

Size X11Desktop::ScreenSize() {
  return {DisplayWidth(conn_.dpy(), conn_.screen()), DisplayHeight(conn_.dpy(), conn_.screen())};
}

Rect X11Desktop::PrimaryMonitor() {
  return monitors_.Heads().front().area;
}

Rect X11Desktop::WorkAreaAt(Point p) {
  return platform::MonitorAt(monitors_.List(), p).work_area;
}

std::unique_ptr<ScreenCanvas> X11Desktop::OpenScreenCanvas() {
  return std::make_unique<X11ScreenCanvas>(conn_, overlays_, drawings_);
}

}  // namespace platform::x11
