#include "platform/x11/x11_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>

#include "base/utf8.h"
#include "platform/x11/x11_screen_canvas.h"
#include "platform/x11/x11_unmaximize.h"

namespace platform::x11 {
namespace {

using internal::kMaxDepth;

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

X11Desktop::X11Desktop(Connection& conn, Dispatcher& dispatch, Overlays& overlays, Reads reads)
    : conn_(conn),
      dispatch_(dispatch),
      overlays_(overlays),
      replay_(reads == Reads::kBatchedAndReplayed),
      watch_(conn, dispatch, overlays) {}

bool X11Desktop::HaveShape() {
  // Asked at the first pick, not at the start: the round trip is for programs that pick.
  if (!have_shape_) {
    int event_base = 0, error_base = 0;
    have_shape_ = XShapeQueryExtension(conn_.dpy(), &event_base, &error_base);
  }
  return *have_shape_;
}

void X11Desktop::Watch(Window w) {
  if (replay_ && !watch_.Watch(w)) covered_ = false;
}

std::optional<X11Desktop::Tree> X11Desktop::QueryTree(Window w) {
  Watch(w);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Status ok = XQueryTree(conn_.dpy(), w, &root, &parent, &children, &count);
  bool failed = !ok;
  Tree t;
  if (!failed) {
    t.parent = parent;
    t.children.assign(children, children + count);
  }
  if (children) XFree(children);
  if (failed) return std::nullopt;
  return t;
}

struct X11Desktop::WindowAttributes : XWindowAttributes {};

std::optional<X11Desktop::WindowAttributes> X11Desktop::Attributes(Window w) {
  Watch(w);
  WindowAttributes wa;
  if (!XGetWindowAttributes(conn_.dpy(), w, &wa)) return std::nullopt;
  return wa;
}

bool X11Desktop::HasWmState(Window w) {
  Watch(w);
  return conn_.GetProperty(w, conn_.atoms().wm_state, AnyPropertyType).has_value();
}

bool X11Desktop::IsTopLevel(Window w, Window parent) {
  return parent == conn_.root() || HasWmState(w);
}

Window X11Desktop::RootChildOf(Window w) {
  Window cur = w;
  for (int i = 0; i < kMaxDepth; ++i) {
    auto t = QueryTree(cur);
    if (!t) return 0;
    if (t->parent == conn_.root() || t->parent == 0) return cur;
    cur = t->parent;
  }
  return 0;
}

Window X11Desktop::FindClient(Window frame) {
  // The window manager's list of clients, top of the stack first: the client of the frame
  // under the pointer is usually among the first, and each costs one round trip.
  Atom list_atoms[] = {conn_.atoms().net_client_list_stacking, conn_.atoms().net_client_list};
  Watch(conn_.root());
  for (Atom list_atom : list_atoms) {
    std::vector<long> clients = conn_.GetCardinals(conn_.root(), list_atom, XA_WINDOW);
    for (auto it = clients.rbegin(); it != clients.rend(); ++it) {
      auto c = static_cast<Window>(*it);
      if (c == frame) return c;
      Window cur = c;
      for (int depth = 0; depth < 4; ++depth) {
        auto t = QueryTree(cur);
        if (!t || t->parent == conn_.root() || t->parent == 0) break;
        if (t->parent == frame) return c;
        cur = t->parent;
      }
    }
    if (!clients.empty()) break;
  }
  // No list: look below the frame, breadth first; the client sits a level or two down.
  std::deque<std::pair<Window, int>> queue{{frame, 0}};
  int visited = 0;
  while (!queue.empty() && visited < 256) {
    auto [w, depth] = queue.front();
    queue.pop_front();
    ++visited;
    if (HasWmState(w)) return w;
    if (depth >= 3) continue;
    if (auto t = QueryTree(w)) {
      for (Window c : t->children) queue.emplace_back(c, depth + 1);
    }
  }
  return 0;
}

bool X11Desktop::ContainsInShape(Window w, int x, int y) {
  if (!HaveShape()) return true;
  Watch(w);
  Bool bounding = False, clip = False;
  int bx, by, cx, cy;
  unsigned bw, bh, cw, ch;
  if (!XShapeQueryExtents(conn_.dpy(), w, &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw,
                          &ch)) {
    return false;
  }
  // A window takes the pointer where its input shape is; that follows the bounding shape
  // unless set apart (click-through windows have an empty one).
  for (int kind : {ShapeBounding, ShapeInput}) {
    if (kind == ShapeBounding && !bounding) continue;
    int count = 0, ordering = 0;
    unsigned long serial = conn_.NextSerial();
    XRectangle* rects = XShapeGetRectangles(conn_.dpy(), w, kind, &count, &ordering);
    bool inside = false;
    for (int i = 0; i < count && rects; ++i) {
      const XRectangle& r = rects[i];
      if (x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height) inside = true;
    }
    if (rects) XFree(rects);
    // Nothing back is an empty shape, or a server without input shapes (then the bounding
    // shape has decided).
    if (!rects && kind == ShapeInput && conn_.FailedSince(serial)) return true;
    if (!inside) return false;
  }
  return true;
}

Point X11Desktop::CursorPos() {
  Window root = 0, child = 0;
  int rx = 0, ry = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(conn_.dpy(), conn_.root(), &root, &child, &rx, &ry, &wx, &wy, &mask);
  // Only once picking has begun (its first read watches the root) is the pointer a step's
  // beginning: a program that only asks where the pointer is takes no window's events.
  if (replay_ && watch_.RootWatched()) {
    // What changed before the reply has arrived ahead of it.
    watch_.CountQueued();
    memo_.Sampled({rx, ry}, child, Now());
  }
  return {rx, ry};
}

Window X11Desktop::ScanForChild(Window parent, int x, int y) {
  auto tree = QueryTree(parent);
  if (!tree) return 0;
  for (auto it = tree->children.rbegin(); it != tree->children.rend(); ++it) {
    if (overlays_.Contains(*it)) continue;
    Watch(*it);
    // The geometry first (one round trip), the attributes only for windows at the point.
    Window geo_root = 0;
    int gx = 0, gy = 0;
    unsigned gw = 0, gh = 0, gb = 0, gd = 0;
    if (!XGetGeometry(conn_.dpy(), *it, &geo_root, &gx, &gy, &gw, &gh, &gb, &gd)) continue;
    int b = static_cast<int>(gb);
    if (x < gx || y < gy || x >= gx + static_cast<int>(gw) + 2 * b ||
        y >= gy + static_cast<int>(gh) + 2 * b) {
      continue;
    }
    auto wa = Attributes(*it);
    if (!wa || wa->map_state != IsViewable || wa->c_class == InputOnly) continue;
    if (ContainsInShape(*it, x - gx - b, y - gy - b)) return *it;
  }
  return 0;
}

WindowId X11Desktop::WindowFromPoint(Point p) {
  if (!replay_) return ReadWindowFromPoint(p);
  if (auto again = memo_.Begin(p, Now())) return *again;
  covered_ = true;
  WindowId answer = ReadWindowFromPoint(p);
  memo_.Answered(answer, covered_);
  return answer;
}

WindowId X11Desktop::ReadWindowFromPoint(Point p) {
  // The server names the child that takes the pointer at a point (mapped, inside its shapes)
  // in one round trip per level; only where that is one of our own overlays, menus or hints
  // do we look through the children ourselves for the one below.
  Display* dpy = conn_.dpy();
  Window cur = conn_.root();
  std::vector<Window> path;
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    int x = 0, y = 0;  // the point relative to `cur`
    Window child = 0;
    Watch(cur);
    if (!XTranslateCoordinates(dpy, conn_.root(), cur, p.x, p.y, &x, &y, &child)) break;
    if (child != None && overlays_.Contains(child)) child = ScanForChild(cur, x, y);
    if (child == None) break;
    path.push_back(child);
    cur = child;
  }
  if (path.empty()) return kNoWindow;
  if (replay_) {
    if (PathHasClient(path)) return path.back();
  } else {
    for (Window w : path) {
      if (HasWmState(w)) return path.back();  // inside a client: the deepest window there
    }
  }
  // Over a frame's decoration the client inside is meant; without a client (no window
  // manager, an override-redirect window) the deepest window is the answer.
  if (Window client = FindClient(path.front())) return client;
  return path.back();
}

Window X11Desktop::Owner(Window w) {
  Window owner = 0;
  Watch(w);
  if (!XGetTransientForHint(conn_.dpy(), w, &owner)) return 0;
  if (owner == 0 || owner == w || owner == conn_.root()) return 0;
  // A hidden owner (a group leader that is never mapped) is no window a person could pick.
  auto wa = Attributes(owner);
  if (!wa || wa->map_state != IsViewable) return 0;
  // Broken hints can form a ring, and a caller climbing owners would never stop: every
  // window on a ring reports no owner.
  Window cur = owner;
  for (int i = 0; i < kMaxDepth; ++i) {
    Window next = 0;
    Watch(cur);
    if (!XGetTransientForHint(conn_.dpy(), cur, &next) || next == 0 || next == conn_.root() ||
        next == cur) {
      return owner;
    }
    if (next == w) return 0;
    cur = next;
  }
  return 0;
}

WindowId X11Desktop::Parent(WindowId id) {
  auto w = static_cast<Window>(id);
  if (!replay_) return ReadParent(w);
  if (const WindowId* again = memo_.FindParent(w, Now())) return *again;
  covered_ = true;
  WindowId answer = ReadParent(w);
  memo_.KeepParent(w, answer, covered_, Now());
  return answer;
}

WindowId X11Desktop::ReadParent(Window w) {
  if (replay_) return ReadParentBatched(w);
  if (w == 0 || w == conn_.root()) return kNoWindow;
  auto tree = QueryTree(w);
  if (!tree) return kNoWindow;
  if (IsTopLevel(w, tree->parent)) return Owner(w);
  return tree->parent;
}

std::optional<Rect> X11Desktop::WindowRect(WindowId id) {
  auto w = static_cast<Window>(id);
  if (!replay_) return ReadWindowRect(w);
  if (const std::optional<Rect>* again = memo_.FindRect(w, Now())) return *again;
  covered_ = true;
  std::optional<Rect> answer = ReadWindowRect(w);
  memo_.KeepRect(w, answer, covered_, Now());
  return answer;
}

std::optional<Rect> X11Desktop::ReadWindowRect(Window w) {
  if (replay_) return ReadWindowRectBatched(w);
  if (w == 0) return std::nullopt;
  auto wa = Attributes(w);
  auto tree = QueryTree(w);
  if (!wa || !tree) return std::nullopt;
  if (w == conn_.root()) return Rect{0, 0, wa->width, wa->height};
  if (IsTopLevel(w, tree->parent)) {
    Window frame = RootChildOf(w);
    if (frame && frame != w) {
      auto fa = Attributes(frame);
      if (!fa) return std::nullopt;
      return Rect::FromSize(fa->x, fa->y, fa->width + 2 * fa->border_width,
                            fa->height + 2 * fa->border_width);
    }
    // Not reparented: the window manager, if any, may still draw a frame around it.
    Extents e = conn_.FrameExtents(w).value_or(Extents{});
    Rect r = Rect::FromSize(wa->x, wa->y, wa->width + 2 * wa->border_width,
                            wa->height + 2 * wa->border_width);
    return Rect{r.left - e.left, r.top - e.top, r.right + e.right, r.bottom + e.bottom};
  }
  // Where a child lies on the screen rests on every window above it, not all watched.
  covered_ = false;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(conn_.dpy(), w, conn_.root(), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  int b = wa->border_width;
  return Rect::FromSize(x - b, y - b, wa->width + 2 * b, wa->height + 2 * b);
}

std::string X11Desktop::WindowCaption(WindowId id, std::size_t max_chars) {
  auto w = static_cast<Window>(id);
  if (!replay_) return ReadCaption(w, max_chars);
  if (const std::string* again = memo_.FindCaption(w, max_chars, Now())) return *again;
  covered_ = true;
  std::string answer = ReadCaption(w, max_chars);
  memo_.KeepCaption(w, max_chars, answer, covered_, Now());
  return answer;
}

std::string X11Desktop::ReadCaption(Window w, std::size_t max_chars) {
  if (w == 0) return {};
  Watch(w);
  const Atoms& a = conn_.atoms();
  std::string text;
  int format = 0;
  Atom type = None;
  if (auto v = conn_.GetProperty(w, a.net_wm_name, a.utf8_string, &format); v && format == 8) {
    text = base::utf8::ReplaceMalformed(
        std::string_view(reinterpret_cast<const char*>(v->data()), v->size()));
  } else if (auto n = conn_.GetProperty(w, XA_WM_NAME, AnyPropertyType, &format, &type);
             n && format == 8) {
    std::string_view bytes(reinterpret_cast<const char*>(n->data()), n->size());
    if (type == a.utf8_string) {
      text = base::utf8::ReplaceMalformed(bytes);
    } else if (type == a.compound_text) {
      XTextProperty prop{n->data(), type, 8, n->size()};
      char** list = nullptr;
      int count = 0;
      if (Xutf8TextPropertyToTextList(conn_.dpy(), &prop, &list, &count) >= Success && list) {
        for (int i = 0; i < count; ++i) text += list[i];
        XFreeStringList(list);
        text = base::utf8::ReplaceMalformed(text);
      } else {
        text = base::utf8::FromLatin1(bytes);
      }
    } else {
      text = base::utf8::FromLatin1(bytes);  // STRING is Latin-1 by definition
    }
  }
  return std::string(base::utf8::CutReplacing(text, max_chars));
}

bool X11Desktop::SetWindowPos(WindowId id, int x, int y, int width, int height) {
  auto w = static_cast<Window>(id);
  Display* dpy = conn_.dpy();
  if (w == 0 || w == conn_.root()) return false;
  // What the picking code has read may change with this.
  watch_.Bump();
  memo_.End();
  const std::int64_t width64 = WireSize(width), height64 = WireSize(height);
  auto tree = QueryTree(w);
  if (!tree) return false;
  const bool top_level = IsTopLevel(w, tree->parent);
  // First out of the maximised state, whose size the window manager would keep; the frame
  // widths and the client size are read after that.
  if (top_level && HasWmState(w)) LeaveMaximized(conn_, dispatch_, w);
  auto wa = Attributes(w);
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
    bool managed = HasWmState(w);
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
    if (wa->map_state != IsViewable) XMapWindow(dpy, w);
    XRaiseWindow(dpy, w);
    if (managed && conn_.WmSupports(conn_.atoms().net_active_window)) {
      conn_.SendClientMessage(conn_.root(), w, conn_.atoms().net_active_window, kSourcePager,
                              static_cast<long>(dispatch_.LastEventTime()), 0);
    } else if (wa->map_state == IsViewable) {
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
  return !failed || Attributes(w).has_value();
}

Size X11Desktop::ScreenSize() {
  return {DisplayWidth(conn_.dpy(), conn_.screen()), DisplayHeight(conn_.dpy(), conn_.screen())};
}

Rect X11Desktop::PrimaryMonitor() {
  Size s = ScreenSize();
  return {0, 0, s.width, s.height};
}

std::unique_ptr<ScreenCanvas> X11Desktop::OpenScreenCanvas() {
  return std::make_unique<X11ScreenCanvas>(conn_, overlays_);
}

}  // namespace platform::x11
