#include "platform/x11/x11_window_reads.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <deque>
#include <string>
#include <utility>

#include "base/grapheme.h"
#include "base/utf8.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_overlays.h"

namespace platform::x11 {

using internal::kMaxDepth;

WindowReads::WindowReads(Connection& conn, const Overlays& overlays,
                         std::function<void(XWindow)> before_read)
    : conn_(conn), overlays_(overlays), before_read_(std::move(before_read)) {}

bool WindowReads::IsOurs(Window w) const {
  return overlays_.Contains(w);
}

bool WindowReads::HaveShape() {
  // Asked at the first pick, not at the start: the round trip is for programs that pick.
  if (!have_shape_) {
    int event_base = 0, error_base = 0;
    have_shape_ = XShapeQueryExtension(conn_.dpy(), &event_base, &error_base);
  }
  return *have_shape_;
}

std::optional<WindowReads::Tree> WindowReads::QueryTree(Window w) {
  Before(w);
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

std::optional<WindowReads::Attributes> WindowReads::GetAttributes(Window w) {
  Before(w);
  XWindowAttributes wa;
  if (!XGetWindowAttributes(conn_.dpy(), w, &wa)) return std::nullopt;
  return Attributes{.x = wa.x,
                    .y = wa.y,
                    .width = wa.width,
                    .height = wa.height,
                    .border_width = wa.border_width,
                    .viewable = wa.map_state == IsViewable};
}

bool WindowReads::HasWmState(Window w) {
  Before(w);
  return conn_.GetProperty(w, conn_.atoms().wm_state, AnyPropertyType).has_value();
}

std::vector<Window> WindowReads::PathAt(Point p) {
  // The server names the child that takes the pointer at a point (mapped, inside its shapes)
  // in one round trip per level; only where that is one of our own overlays, menus or hints
  // do we look through the children ourselves for the one below.
  Window cur = conn_.root();
  std::vector<Window> path;
  for (int depth = 0; depth < kMaxDepth; ++depth) {
    int x = 0, y = 0;  // the point relative to `cur`
    Window child = 0;
    Before(cur);
    if (!XTranslateCoordinates(conn_.dpy(), conn_.root(), cur, p.x, p.y, &x, &y, &child)) break;
    if (child != None && IsOurs(child)) child = ScanForChild(cur, x, y);
    if (child == None) break;
    path.push_back(child);
    cur = child;
  }
  return path;
}

XWindow WindowReads::FindClient(Window frame) {
  // The window manager's list of clients, top of the stack first: the client of the frame
  // under the pointer is usually among the first, and each costs one round trip.
  Atom list_atoms[] = {conn_.atoms().net_client_list_stacking, conn_.atoms().net_client_list};
  Before(conn_.root());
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

bool WindowReads::ContainsInShape(Window w, int x, int y) {
  if (!HaveShape()) return true;
  Before(w);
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

Window WindowReads::ScanForChild(Window parent, int x, int y) {
  auto tree = QueryTree(parent);
  if (!tree) return 0;
  for (auto it = tree->children.rbegin(); it != tree->children.rend(); ++it) {
    if (IsOurs(*it)) continue;
    Before(*it);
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
    XWindowAttributes wa;
    if (!XGetWindowAttributes(conn_.dpy(), *it, &wa) || wa.map_state != IsViewable ||
        wa.c_class == InputOnly) {
      continue;
    }
    if (ContainsInShape(*it, x - gx - b, y - gy - b)) return *it;
  }
  return 0;
}

std::string WindowReads::Caption(Window w, std::size_t max_chars) {
  if (w == 0) return {};
  Before(w);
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
  return std::string(base::grapheme::CutClusters(text, max_chars));
}

}  // namespace platform::x11
