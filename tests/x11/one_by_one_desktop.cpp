#include "one_by_one_desktop.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

#include "platform/x11/x11_desktop_rules.h"

namespace kest::xtest {

using platform::kNoWindow;
using platform::Rect;
using platform::WindowId;
using platform::x11::XWindow;
using platform::x11::internal::kMaxDepth;

OneByOneDesktop::OneByOneDesktop(platform::x11::Connection& conn,
                                 platform::x11::Dispatcher& dispatch,
                                 platform::x11::Overlays& overlays)
    : conn_(conn),
      reads_(conn, overlays),
      rest_(conn, dispatch, overlays, platform::DesktopReach::kWhole) {}

bool OneByOneDesktop::IsTopLevel(XWindow w, XWindow parent) {
  return platform::x11::IsTopLevel(parent, conn_.root(), [&] { return reads_.HasWmState(w); });
}

XWindow OneByOneDesktop::RootChildOf(XWindow w) {
  XWindow cur = w;
  for (int i = 0; i < kMaxDepth; ++i) {
    auto t = reads_.QueryTree(cur);
    if (!t) return 0;
    if (t->parent == conn_.root() || t->parent == 0) return cur;
    cur = t->parent;
  }
  return 0;
}

WindowId OneByOneDesktop::WindowFromPoint(platform::Point p) {
  const std::vector<XWindow> path = reads_.PathAt(p);
  if (path.empty()) return kNoWindow;
  for (XWindow w : path) {
    if (reads_.HasWmState(w)) return path.back();  // inside a client: the deepest window there
  }
  if (XWindow client = reads_.FindClient(path.front())) return client;
  return path.back();
}

XWindow OneByOneDesktop::Owner(XWindow w) {
  const XWindow root = conn_.root();
  XWindow owner = 0;
  if (!XGetTransientForHint(conn_.dpy(), w, &owner)) return 0;
  if (!platform::x11::NamesOwner(w, owner, root)) return 0;
  auto wa = reads_.GetAttributes(owner);
  if (!wa || !wa->viewable) return 0;
  XWindow cur = owner;
  for (int i = 0; i < kMaxDepth; ++i) {
    XWindow next = 0;
    if (!XGetTransientForHint(conn_.dpy(), cur, &next) ||
        !platform::x11::NamesOwner(cur, next, root)) {
      return owner;
    }
    if (next == w) return 0;
    cur = next;
  }
  return 0;
}

WindowId OneByOneDesktop::Parent(WindowId id) {
  const auto w = static_cast<XWindow>(id);
  if (w == 0 || w == conn_.root()) return kNoWindow;
  auto tree = reads_.QueryTree(w);
  if (!tree) return kNoWindow;
  if (IsTopLevel(w, tree->parent)) return Owner(w);
  return tree->parent;
}

std::optional<Rect> OneByOneDesktop::WindowRect(WindowId id) {
  const auto w = static_cast<XWindow>(id);
  if (w == 0) return std::nullopt;
  auto wa = reads_.GetAttributes(w);
  auto tree = reads_.QueryTree(w);
  if (!wa || !tree) return std::nullopt;
  if (w == conn_.root()) return Rect{0, 0, wa->width, wa->height};
  if (IsTopLevel(w, tree->parent)) {
    XWindow frame = RootChildOf(w);
    if (frame && frame != w) {
      auto fa = reads_.GetAttributes(frame);
      if (!fa) return std::nullopt;
      return Rect::FromSize(fa->x, fa->y, fa->width + 2 * fa->border_width,
                            fa->height + 2 * fa->border_width);
    }
    const platform::x11::Extents e = conn_.FrameExtents(w).value_or(platform::x11::Extents{});
    Rect r = Rect::FromSize(wa->x, wa->y, wa->width + 2 * wa->border_width,
                            wa->height + 2 * wa->border_width);
    return Rect{r.left - e.left, r.top - e.top, r.right + e.right, r.bottom + e.bottom};
  }
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(conn_.dpy(), w, conn_.root(), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  const int b = wa->border_width;
  return Rect::FromSize(x - b, y - b, wa->width + 2 * b, wa->height + 2 * b);
}

std::string OneByOneDesktop::WindowCaption(WindowId w, std::size_t max_chars) {
  return reads_.Caption(static_cast<XWindow>(w), max_chars);
}

}  // namespace kest::xtest
