// The desktop's reads for a picking step, with the requests that do not wait on each
// other's answers sent together: a level of the tree, its WM_STATE, its owner and its
// geometry cost one round trip, not four. tests/x11/one_by_one_desktop.cpp reads the same
// answers one request at a time, and the tests hold the two to each other.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <vector>

#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_desktop_rules.h"
#include "platform/x11/x11_xcb_reads.h"

namespace platform::x11 {
namespace {

using internal::kMaxDepth;

Rect OuterRect(const xcb_get_geometry_reply_t& g) {
  const int b = g.border_width;
  return Rect::FromSize(g.x, g.y, g.width + 2 * b, g.height + 2 * b);
}

}  // namespace

WindowId X11Desktop::ReadWindowFromPoint(Point p) {
  const std::vector<Window> path = reads_.PathAt(p);
  if (path.empty()) return kNoWindow;
  // Inside a client: the deepest window there.
  if (PathHasClient(path)) return path.back();
  // Over a frame's decoration the client inside is meant; without a client (no window
  // manager, an override-redirect window) the deepest window is the answer.
  if (Window client = reads_.FindClient(path.front())) return client;
  return path.back();
}

bool X11Desktop::PathHasClient(const std::vector<Window>& path) {
  xcb_connection_t* c = xcb::Of(conn_.dpy());
  const Window root = conn_.root();
  struct Asked {
    xcb::PropertyCookie state, transient;
  };
  std::vector<Asked> asked;
  asked.reserve(path.size());
  for (Window w : path) {
    Watch(w);
    asked.push_back({xcb::AskHas(c, w, conn_.atoms().wm_state),
                     xcb::AskLongs(c, w, XA_WM_TRANSIENT_FOR, XA_WINDOW, 1)});
  }
  const auto frame_asked = xcb::AskGeometry(c, path.front());
  struct Told {
    bool state = false;
    bool owned = false;
    Window owner = 0;
  };
  std::vector<Told> told(path.size());
  bool any = false;
  for (std::size_t i = 0; i < path.size(); ++i) {  // every reply taken
    told[i].state = xcb::Has(c, asked[i].state);
    long owner[1] = {};
    told[i].owned = xcb::Longs(c, asked[i].transient, XA_WINDOW, owner);
    told[i].owner = static_cast<Window>(owner[0]);
    any = any || told[i].state;
  }
  const auto frame = xcb::Geometry(c, frame_asked);
  if (!covered_) return any;
  // Each window's parent is the one before it on the path (the first's is the root): the
  // climb's answer wherever it needs nothing more, as ReadParent would give it. A client
  // below the frame has the frame's rectangle, as ReadWindowRect gives it.
  const StepMemo::Stamp now = Now();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Window w = path[i];
    const Told& t = told[i];
    if (!IsTopLevel(i > 0 ? path[i - 1] : root, root, [&] { return t.state; })) {
      memo_.OfferParent(w, path[i - 1], now);
      continue;
    }
    if (!t.owned || !NamesOwner(w, t.owner, root)) memo_.OfferParent(w, kNoWindow, now);
    if (i > 0 && frame) memo_.OfferRect(w, OuterRect(*frame), now);
  }
  return any;
}

WindowId X11Desktop::ReadParent(Window w) {
  if (w == 0 || w == conn_.root()) return kNoWindow;
  xcb_connection_t* c = xcb::Of(conn_.dpy());
  Watch(w);
  const auto tree = xcb::AskTree(c, w);
  const auto state = xcb::AskHas(c, w, conn_.atoms().wm_state);
  const auto transient = xcb::AskLongs(c, w, XA_WM_TRANSIENT_FOR, XA_WINDOW, 1);
  const std::optional<Window> parent = xcb::Parent(c, tree);
  const bool has_state = xcb::Has(c, state);
  long owner[1] = {};
  const bool owned = xcb::Longs(c, transient, XA_WINDOW, owner);
  if (!parent) return kNoWindow;
  if (!IsTopLevel(*parent, conn_.root(), [&] { return has_state; })) return *parent;
  return owned ? Owner(w, static_cast<Window>(owner[0])) : kNoWindow;
}

Window X11Desktop::Owner(Window w, Window transient_for) {
  const Window root = conn_.root();
  if (!NamesOwner(w, transient_for, root)) return 0;
  const Window owner = transient_for;
  xcb_connection_t* c = xcb::Of(conn_.dpy());
  // Whether the owner is shown, and the first link of the climb beyond it, together.
  Watch(owner);
  const auto attributes = xcb::AskAttributes(c, owner);
  auto transient = xcb::AskLongs(c, owner, XA_WM_TRANSIENT_FOR, XA_WINDOW, 1);
  const std::optional<int> map_state = xcb::MapState(c, attributes);
  long next[1] = {};
  bool linked = xcb::Longs(c, transient, XA_WINDOW, next);
  // A hidden owner (a group leader that is never mapped) is no window a person could pick.
  if (!map_state || *map_state != IsViewable) return 0;
  // Broken hints can form a ring, and a caller climbing owners would never stop: every
  // window on a ring reports no owner.
  Window cur = owner;
  for (int i = 0; i < kMaxDepth; ++i) {
    if (i > 0) {
      Watch(cur);
      transient = xcb::AskLongs(c, cur, XA_WM_TRANSIENT_FOR, XA_WINDOW, 1);
      linked = xcb::Longs(c, transient, XA_WINDOW, next);
    }
    const auto n = static_cast<Window>(next[0]);
    if (!linked || !NamesOwner(cur, n, root)) return owner;
    if (n == w) return 0;
    cur = n;
  }
  return 0;
}

std::optional<Rect> X11Desktop::ReadWindowRect(Window w) {
  if (w == 0) return std::nullopt;
  xcb_connection_t* c = xcb::Of(conn_.dpy());
  const Window root = conn_.root();
  Watch(w);
  const auto geometry_asked = xcb::AskGeometry(c, w);
  const auto tree = xcb::AskTree(c, w);
  const auto state = xcb::AskHas(c, w, conn_.atoms().wm_state);
  const auto extents_asked = xcb::AskLongs(c, w, conn_.atoms().net_frame_extents, XA_CARDINAL, 4);
  const auto geometry = xcb::Geometry(c, geometry_asked);
  const std::optional<Window> parent = xcb::Parent(c, tree);
  const bool has_state = xcb::Has(c, state);
  long extents[4] = {};
  const bool framed = xcb::Longs(c, extents_asked, XA_CARDINAL, extents);
  if (!geometry || !parent) return std::nullopt;
  if (w == root) return Rect{0, 0, geometry->width, geometry->height};
  if (IsTopLevel(*parent, root, [&] { return has_state; })) {
    // The child of the root that holds the window (its frame): each level's parent and
    // geometry together, the geometry used at the level just below the root.
    Window frame = 0;
    xcb::Reply<xcb_get_geometry_reply_t> frame_geometry;
    if (*parent == 0) {
      frame = w;
    } else {
      Window cur = *parent;
      for (int i = 1; i < kMaxDepth && cur != root; ++i) {
        Watch(cur);
        const auto up_asked = xcb::AskTree(c, cur);
        const auto at_asked = xcb::AskGeometry(c, cur);
        const std::optional<Window> up = xcb::Parent(c, up_asked);
        auto at = xcb::Geometry(c, at_asked);
        if (!up) break;
        if (*up == root || *up == 0) {
          frame = cur;
          frame_geometry = std::move(at);
          break;
        }
        cur = *up;
      }
      if (cur == root) frame = w;  // a child of the root is its own frame
    }
    if (frame && frame != w) {
      if (!frame_geometry) return std::nullopt;
      return OuterRect(*frame_geometry);
    }
    // Not reparented: the window manager, if any, may still draw a frame around it.
    const Extents e = framed ? BelievedExtents(extents) : Extents{};
    const Rect r = OuterRect(*geometry);
    return Rect{r.left - e.left, r.top - e.top, r.right + e.right, r.bottom + e.bottom};
  }
  // Where a child lies on the screen rests on every window above it, not all watched.
  covered_ = false;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(conn_.dpy(), w, root, 0, 0, &x, &y, &child)) return std::nullopt;
  const int b = geometry->border_width;
  return Rect::FromSize(x - b, y - b, geometry->width + 2 * b, geometry->height + 2 * b);
}

}  // namespace platform::x11
