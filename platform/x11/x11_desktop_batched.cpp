// The desktop's reads for a picking step with the requests that do not wait on each other's
// answers sent together: the same answers as the reads one by one in x11_desktop.cpp, in
// fewer round trips.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <vector>

#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_xcb_reads.h"

namespace platform::x11 {

using internal::kMaxDepth;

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
  // climb's answer wherever it needs nothing more, as ReadParentBatched would give it. A
  // client below the frame has the frame's rectangle, as ReadWindowRectBatched gives it.
  const StepMemo::Stamp now = Now();
  for (std::size_t i = 0; i < path.size(); ++i) {
    const Window w = path[i];
    const Told& t = told[i];
    if (i > 0 && !t.state) {
      memo_.OfferParent(w, path[i - 1], now);
      continue;
    }
    if (!t.owned || t.owner == 0 || t.owner == w || t.owner == root) {
      memo_.OfferParent(w, kNoWindow, now);
    }
    if (i > 0 && frame) {
      const int b = frame->border_width;
      memo_.OfferRect(
          w, Rect::FromSize(frame->x, frame->y, frame->width + 2 * b, frame->height + 2 * b), now);
    }
  }
  return any;
}

WindowId X11Desktop::ReadParentBatched(Window w) {
  if (w == 0 || w == conn_.root()) return kNoWindow;
  xcb_connection_t* c = xcb::Of(conn_.dpy());
  Watch(w);
  const auto tree = xcb::AskTree(c, w);
  const auto state = xcb::AskHas(c, w, conn_.atoms().wm_state);
  const auto transient = xcb::AskLongs(c, w, XA_WM_TRANSIENT_FOR, XA_WINDOW, 1);
  const std::optional<Window> parent = xcb::Parent(c, tree);
  const bool top_level = xcb::Has(c, state) || (parent && *parent == conn_.root());
  long owner[1] = {};
  const bool owned = xcb::Longs(c, transient, XA_WINDOW, owner);
  if (!parent) return kNoWindow;
  if (!top_level) return *parent;
  return owned ? OwnerBatched(w, static_cast<Window>(owner[0])) : kNoWindow;
}

Window X11Desktop::OwnerBatched(Window w, Window owner) {
  if (owner == 0 || owner == w || owner == conn_.root()) return 0;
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
  // Broken hints can form a ring: every window on a ring reports no owner.
  Window cur = owner;
  for (int i = 0; i < kMaxDepth; ++i) {
    if (i > 0) {
      Watch(cur);
      transient = xcb::AskLongs(c, cur, XA_WM_TRANSIENT_FOR, XA_WINDOW, 1);
      linked = xcb::Longs(c, transient, XA_WINDOW, next);
    }
    const auto n = static_cast<Window>(next[0]);
    if (!linked || n == 0 || n == conn_.root() || n == cur) return owner;
    if (n == w) return 0;
    cur = n;
  }
  return 0;
}

std::optional<Rect> X11Desktop::ReadWindowRectBatched(Window w) {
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
  const int b = geometry->border_width;
  if (w == root) return Rect{0, 0, geometry->width, geometry->height};
  if (*parent == root || has_state) {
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
      const int fb = frame_geometry->border_width;
      return Rect::FromSize(frame_geometry->x, frame_geometry->y, frame_geometry->width + 2 * fb,
                            frame_geometry->height + 2 * fb);
    }
    // Not reparented: the window manager, if any, may still draw a frame around it.
    auto clamp = [](long x) { return static_cast<int>(std::clamp(x, 0L, 10000L)); };
    const Extents e =
        framed ? Extents{clamp(extents[0]), clamp(extents[1]), clamp(extents[2]), clamp(extents[3])}
               : Extents{};
    const Rect r =
        Rect::FromSize(geometry->x, geometry->y, geometry->width + 2 * b, geometry->height + 2 * b);
    return Rect{r.left - e.left, r.top - e.top, r.right + e.right, r.bottom + e.bottom};
  }
  // Where a child lies on the screen rests on every window above it, not all watched.
  covered_ = false;
  int x = 0, y = 0;
  Window child = 0;
  if (!XTranslateCoordinates(conn_.dpy(), w, root, 0, 0, &x, &y, &child)) return std::nullopt;
  return Rect::FromSize(x - b, y - b, geometry->width + 2 * b, geometry->height + 2 * b);
}

}  // namespace platform::x11
