#pragma once
// Picking steps against windows that change between two steps: windows of a client of the
// test's own (another connection, as another program's), and a table of changes. A step held
// still costs one request; after each change a step must give what a desktop that remembers
// nothing reads from the server.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "one_by_one_desktop.h"
#include "platform/x11/x11_platform.h"
#include "x_test_env.h"

namespace kest::xtest::steps {

// What one picking step finds, asked in the order the picking code asks.
struct Found {
  platform::WindowId picked = platform::kNoWindow;
  std::optional<platform::Rect> rect;
  std::string caption;
  friend bool operator==(const Found&, const Found&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Found& f) {
    o << "picked 0x" << std::hex << f.picked << std::dec << " rect ";
    if (f.rect) {
      o << f.rect->left << ',' << f.rect->top << ',' << f.rect->right << ',' << f.rect->bottom;
    } else {
      o << "none";
    }
    return o << " caption \"" << f.caption << '"';
  }
};

inline Found Step(platform::Desktop& desk) {
  const platform::Desktop::Step step(desk);
  Found f;
  const platform::Point p = desk.CursorPos();
  f.picked = desk.ClimbToTop(desk.WindowFromPoint(p));
  if (!f.picked) return f;
  f.rect = desk.WindowRect(f.picked);
  f.caption = desk.WindowCaption(f.picked, 254);
  return f;
}

// Windows of another client: "back" (300, 300, 200 x 150) and above it "front" (350, 330,
// 200 x 150) with a child "knob" (40 x 30 at 50, 40); the pointer rests on the knob.
class Scene {
 public:
  explicit Scene(bool managed) : managed_(managed) {
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) return;
    root_ = DefaultRootWindow(dpy_);
    back = TopLevel(300, 300, "back");
    front = TopLevel(350, 330, "front");
    knob = XCreateSimpleWindow(dpy_, front, 50, 40, 40, 30, 0, 0, 0x406080);
    XMapWindow(dpy_, knob);
    Show(back);
    Show(front);
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, knob, root_, 20, 15, &x, &y, &child);
    XWarpPointer(dpy_, None, root_, 0, 0, 0, 0, x, y);
    XSync(dpy_, False);
  }
  ~Scene() {
    if (!dpy_) return;
    XDestroyWindow(dpy_, back);
    if (front) XDestroyWindow(dpy_, front);
    if (extra) XDestroyWindow(dpy_, extra);
    XCloseDisplay(dpy_);
  }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  bool Ok() const { return dpy_ != nullptr; }
  Display* dpy() const { return dpy_; }
  Window Root() const { return root_; }
  bool Managed() const { return managed_; }
  Atom AtomOf(const char* name) const { return XInternAtom(dpy_, name, False); }

  Window TopLevel(int x, int y, const std::string& caption) {
    Window w = XCreateSimpleWindow(dpy_, root_, x, y, 200, 150, 0, 0, 0xC0C0C0);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = x;
    hints.y = y;
    hints.width = 200;
    hints.height = 150;
    XSetWMNormalHints(dpy_, w, &hints);
    SetCaption(w, caption);
    return w;
  }
  void SetCaption(Window w, const std::string& caption) {
    XChangeProperty(dpy_, w, AtomOf("_NET_WM_NAME"), AtomOf("UTF8_STRING"), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption.data()),
                    static_cast<int>(caption.size()));
  }
  // Maps and waits until the window is viewable and, under a window manager, framed.
  void Show(Window w) {
    XMapWindow(dpy_, w);
    XSync(dpy_, False);
    Eventually([&] {
      XWindowAttributes wa;
      if (!XGetWindowAttributes(dpy_, w, &wa) || wa.map_state != IsViewable) return false;
      if (!managed_) return true;
      Window root = 0, parent = 0, *children = nullptr;
      unsigned n = 0;
      if (!XQueryTree(dpy_, w, &root, &parent, &children, &n)) return false;
      if (children) XFree(children);
      return parent != root_;
    });
  }

  Window back = 0, front = 0, knob = 0;
  Window extra = 0;  // a window a change adds

 private:
  bool managed_;
  Display* dpy_ = nullptr;
  Window root_ = 0;
};

struct Change {
  const char* what;
  std::function<void(Scene&)> make;
};

inline void SetCardinals(Scene& s, Window w, const char* property, Atom type,
                         std::initializer_list<long> values) {
  std::vector<long> v(values);
  XChangeProperty(s.dpy(), w, s.AtomOf(property), type, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(v.data()), static_cast<int>(v.size()));
}

// Each changes what a step over the knob finds.
inline const std::vector<Change>& Changes() {
  static const std::vector<Change> changes = {
      {"a window appears over the pointer",
       [](Scene& s) {
         s.extra = s.TopLevel(380, 350, "appeared");
         s.Show(s.extra);
       }},
      {"the window under the pointer vanishes",
       [](Scene& s) {
         XDestroyWindow(s.dpy(), s.front);
         s.front = 0;
       }},
      {"the window under the pointer is unmapped",
       [](Scene& s) { XUnmapWindow(s.dpy(), s.front); }},
      {"the window below comes to the top", [](Scene& s) { XRaiseWindow(s.dpy(), s.back); }},
      {"the window under the pointer is resized",
       [](Scene& s) { XResizeWindow(s.dpy(), s.front, 230, 170); }},
      {"the caption changes", [](Scene& s) { s.SetCaption(s.front, "renamed"); }},
      {"the window gets an owner",
       [](Scene& s) { XSetTransientForHint(s.dpy(), s.front, s.back); }},
      {"the child becomes a window of its own (WM_STATE)",
       [](Scene& s) {
         SetCardinals(s, s.knob, "WM_STATE", s.AtomOf("WM_STATE"), {NormalState, 0});
       }},
      {"a window of its own appears inside, over the pointer",
       [](Scene& s) {
         Window inner = XCreateSimpleWindow(s.dpy(), s.front, 40, 30, 80, 60, 0, 0, 0x604020);
         SetCardinals(s, inner, "WM_STATE", s.AtomOf("WM_STATE"), {NormalState, 0});
         s.SetCaption(inner, "inner");
         XMapWindow(s.dpy(), inner);
       }},
      {"the window is put inside the one below",
       [](Scene& s) { XReparentWindow(s.dpy(), s.front, s.back, 10, 10); }},
      {"the frame extents change",
       [](Scene& s) {
         if (s.Managed()) {
           // Undecorated: the window manager takes its frame away.
           SetCardinals(s, s.front, "_MOTIF_WM_HINTS", s.AtomOf("_MOTIF_WM_HINTS"),
                        {2, 0, 0, 0, 0});
         } else {
           SetCardinals(s, s.front, "_NET_FRAME_EXTENTS", XA_CARDINAL, {4, 4, 22, 4});
         }
       }},
  };
  return changes;
}

// What a desktop that remembers nothing finds once the windows have stopped changing (a
// window manager may still be at work on them): the same in two steps a while apart.
inline Found Settled(platform::Desktop& fresh, bool managed) {
  const auto gap = std::chrono::milliseconds(managed ? 100 : 20);
  auto steady = kest::waits::UntilSteady([&] { return Step(fresh); }, gap, gap * 30);
  if (!steady.still) ADD_FAILURE() << "the windows kept changing";
  return steady.value;
}

// For each change, once with the events dispatched before the next step and once with them
// still unread: held still, a step costs one request and finds the same; after the change it
// finds what a desktop without memory finds.
inline void CheckStepsFollowChanges(platform::x11::X11Platform& plat, bool managed) {
  platform::x11::Connection fresh_conn(nullptr);
  platform::x11::Dispatcher fresh_dispatch(fresh_conn);
  platform::x11::Overlays fresh_overlays;
  OneByOneDesktop fresh(fresh_conn, fresh_dispatch, fresh_overlays);
  platform::Desktop& desk = plat.GetDesktop();
  Display* ours = plat.Conn().dpy();
  for (const Change& c : Changes()) {
    for (bool dispatch : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (dispatch ? ", events dispatched" : ", events unread"));
      Scene scene(managed);
      ASSERT_TRUE(scene.Ok());
      const Found before = Settled(fresh, managed);
      ASSERT_EQ(before.caption, "front");
      // The first step of a drag begins the watch; the steps after rest on it. Held still, a
      // step asks only for the pointer, once the events of making the windows are behind it
      // (as after any step of a long drag, the loop dispatches between steps).
      unsigned long cost = 0;
      EXPECT_TRUE(Eventually(
          [&] {
            plat.Loop().ProcessPending();
            const unsigned long first = NextRequest(ours);
            const Found found = Step(desk);
            cost = NextRequest(ours) - first;
            return found == before && cost == 1;
          },
          3000ms))
          << "a step held still made " << cost << " requests";

      c.make(scene);
      XSync(scene.dpy(), False);
      EXPECT_TRUE(Eventually([&] { return !(Step(fresh) == before); }))
          << "the change shows for a desktop that remembers nothing";
      const Found want = Settled(fresh, managed);
      if (dispatch) plat.Loop().ProcessPending();
      EXPECT_EQ(Step(desk), want);
    }
  }
}

// Everything a picking step may ask at a point: the window there and, up its climb, each
// window's parent, rectangle and caption.
struct Answers {
  struct Link {
    platform::WindowId window = platform::kNoWindow, parent = platform::kNoWindow;
    std::optional<platform::Rect> rect;
    std::string caption;
    friend bool operator==(const Link&, const Link&) = default;
  };
  platform::WindowId at = platform::kNoWindow;
  std::vector<Link> climb;
  friend bool operator==(const Answers&, const Answers&) = default;
  friend std::ostream& operator<<(std::ostream& o, const Answers& a) {
    o << "at 0x" << std::hex << a.at << std::dec;
    for (const Link& l : a.climb) {
      o << " | " << Found{l.window, l.rect, l.caption} << " parent 0x" << std::hex << l.parent
        << std::dec;
    }
    return o;
  }
};

// Asked at the pointer, inside one step, as the picking code asks (the climb's answers
// that the window's own reads told come from those).
inline Answers AnswersAtThePointer(platform::Desktop& desk) {
  const platform::Desktop::Step step(desk);
  Answers a;
  a.at = desk.WindowFromPoint(desk.CursorPos());
  platform::WindowId w = a.at;
  for (int i = 0; i < 64 && w; ++i) {
    Answers::Link link{.window = w, .parent = desk.Parent(w)};
    link.rect = desk.WindowRect(w);
    link.caption = desk.WindowCaption(w, 254);
    a.climb.push_back(link);
    w = link.parent;
  }
  return a;
}

// The backend's reader against the one-by-one reader with the pointer at every point of a
// grid over `area` (screen pixels): its first step there, the step held still after it
// (answers given again), and the one-by-one answers, all alike.
inline void ExpectReadersAgree(Display* dpy, platform::Desktop& oracle, platform::Desktop& desk,
                               const platform::Rect& area, int stride) {
  for (int y = area.top; y < area.bottom; y += stride) {
    for (int x = area.left; x < area.right; x += stride) {
      XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, x, y);
      XSync(dpy, False);
      const Answers want = AnswersAtThePointer(oracle);
      const Answers first = AnswersAtThePointer(desk);
      const Answers again = AnswersAtThePointer(desk);
      EXPECT_EQ(first, want) << "at " << x << "," << y;
      EXPECT_EQ(again, want) << "at " << x << "," << y << ", held still";
      if (!(first == want && again == want)) return;  // one point tells; spare the log
    }
  }
}

// The scene, as it stands and after each change, read by both readers over the whole of it
// (frames and the root around included).
inline void CheckReadersAgree(platform::x11::X11Platform& plat, bool managed) {
  platform::x11::Connection oracle_conn(nullptr);
  platform::x11::Dispatcher oracle_dispatch(oracle_conn);
  platform::x11::Overlays oracle_overlays;
  OneByOneDesktop oracle(oracle_conn, oracle_dispatch, oracle_overlays);
  const platform::Rect area{285, 265, 575, 500};
  // Broken owner hints, which change nothing a step over the knob finds: every window on a
  // ring is the top of its own chain.
  static const std::vector<Change> rings = {
      {"the window and the one below own each other",
       [](Scene& s) {
         XSetTransientForHint(s.dpy(), s.front, s.back);
         XSetTransientForHint(s.dpy(), s.back, s.front);
       }},
      {"a ring of three owners",
       [](Scene& s) {
         s.extra = s.TopLevel(520, 280, "third");
         s.Show(s.extra);
         XSetTransientForHint(s.dpy(), s.front, s.back);
         XSetTransientForHint(s.dpy(), s.back, s.extra);
         XSetTransientForHint(s.dpy(), s.extra, s.front);
       }},
  };
  std::vector<const Change*> changes{nullptr};
  for (const Change& c : Changes()) changes.push_back(&c);
  for (const Change& c : rings) changes.push_back(&c);
  for (const Change* c : changes) {
    SCOPED_TRACE(c ? c->what : "the scene as made");
    Scene scene(managed);
    ASSERT_TRUE(scene.Ok());
    if (c) {
      c->make(scene);
      XSync(scene.dpy(), False);
    }
    Settled(oracle, managed);
    plat.Loop().ProcessPending();
    ExpectReadersAgree(scene.dpy(), oracle, plat.GetDesktop(), area, 15);
  }
}

// A drawing that stands on the screen while the watch begins, erased after: the screen's
// repair listens on the root for as long as a drawing stands, and when it stops listening
// the root must still report to the picking code what the watch asked of it.
inline void CheckRootStaysWatchedAfterADrawingEnds(platform::x11::X11Platform& plat, bool managed) {
  platform::Desktop& desk = plat.GetDesktop();
  Display* ours = plat.Conn().dpy();
  Scene scene(managed);
  ASSERT_TRUE(scene.Ok());
  auto screen = desk.OpenScreenCanvas();
  const gfx::Pen pen = NotPen(3, gfx::PenStyle::kSolid);
  screen->Rectangle(pen, 20, 20, 120, 90);
  EXPECT_EQ(Step(desk).caption, "front");
  screen->Rectangle(pen, 20, 20, 120, 90);
  plat.Loop().ProcessPending();
  XWindowAttributes wa{};
  ASSERT_TRUE(XGetWindowAttributes(ours, DefaultRootWindow(ours), &wa));
  const long watched = SubstructureNotifyMask | PropertyChangeMask;
  EXPECT_EQ(wa.your_event_mask & watched, watched);
}

}  // namespace kest::xtest::steps
