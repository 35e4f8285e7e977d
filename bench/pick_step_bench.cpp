// Brennik's picking step on Xvfb with openbox: the pointer on a child control of another
// client's framed window, and the step as the program takes it (pointer, window there, the
// climb to the top, the rectangle, the caption when the rectangle changed), every step
// followed by dispatching what the server sent, as the event loop does between timer ticks.
// Each case runs on the tests' reader that asks one request at a time and keeps nothing
// ("before") and on the backend's, which sends independent requests together and gives
// unchanged answers again ("after"), in the same run; round_trips and requests are per step.
//
//   held_still      the pointer stands on the control
//   pointer_moved   the pointer goes from one window to another at every step
//   caption_changed the window under the pointer is renamed before every step
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "one_by_one_desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_overlays.h"
#include "round_trips.h"
#include "x_test_env.h"

namespace {

using kest::xtest::WindowManager;
using kest::xtest::XServer;

// The windows of another client: "front" with a child control, "back" beside it.
struct Scene {
  Scene() : server(WindowManager::kOpenbox) {
    dpy = XOpenDisplay(nullptr);
    root = DefaultRootWindow(dpy);
    front = TopLevel(100, 100, "front");
    Window control = XCreateSimpleWindow(dpy, front, 30, 40, 80, 25, 0, 0, 0x808080);
    XMapWindow(dpy, control);
    back = TopLevel(500, 100, "back");
    for (Window w : {front, back}) XMapWindow(dpy, w);
    XSync(dpy, False);
    kest::xtest::Eventually([&] { return Framed(front) && Framed(back); });
    Window child = 0;
    XTranslateCoordinates(dpy, control, root, 40, 12, &on_control.x, &on_control.y, &child);
    XTranslateCoordinates(dpy, back, root, 100, 75, &on_back.x, &on_back.y, &child);
  }
  ~Scene() { XCloseDisplay(dpy); }

  Window TopLevel(int x, int y, const char* caption) {
    Window w = XCreateSimpleWindow(dpy, root, x, y, 300, 200, 0, 0, 0xD0D0D0);
    XStoreName(dpy, w, caption);
    return w;
  }
  bool Framed(Window w) {
    Window r = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(dpy, w, &r, &parent, &children, &n)) return false;
    if (children) XFree(children);
    return parent != root;
  }
  void Warp(Display* d, platform::Point p) { XWarpPointer(d, None, root, 0, 0, 0, 0, p.x, p.y); }

  XServer server;
  Display* dpy = nullptr;
  Window root = 0, front = 0, back = 0;
  platform::Point on_control, on_back;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// One desktop on a connection of its own, and the step as Brennik takes it.
struct Picker {
  explicit Picker(bool batched) : conn(nullptr) {
    if (batched) {
      desktop = std::make_unique<platform::x11::X11Desktop>(conn, dispatch, overlays,
                                                            platform::DesktopReach::kWhole);
    } else {
      desktop = std::make_unique<kest::xtest::OneByOneDesktop>(conn, dispatch, overlays);
    }
  }
  void Step() {
    {
      platform::Desktop& d = *desktop;
      const platform::Desktop::Step step(d);
      const platform::WindowId w = d.ClimbToTop(d.WindowFromPoint(d.CursorPos()));
      if (w) {
        const std::optional<platform::Rect> r = d.WindowRect(w);
        if (r && r != last) {
          last = r;
          benchmark::DoNotOptimize(d.WindowCaption(w, 254));
        }
      }
    }
    while (XPending(conn.dpy()) > 0) {
      XEvent ev;
      XNextEvent(conn.dpy(), &ev);
      dispatch.Dispatch(ev);
    }
  }
  platform::x11::Connection conn;
  platform::x11::Dispatcher dispatch{conn};
  platform::x11::Overlays overlays;
  std::unique_ptr<platform::Desktop> desktop;
  std::optional<platform::Rect> last;
};

enum class Kind { kHeldStill, kPointerMoved, kCaptionChanged };

void PickStep(benchmark::State& state, bool batched, Kind kind) {
  Scene& scene = TheScene();
  Picker picker(batched);
  scene.Warp(scene.dpy, scene.on_control);
  XSync(scene.dpy, False);
  // The first steps of a drag read everything in any case: the first begins the watch, the
  // second rests on it.
  picker.Step();
  picker.Step();
  bench::CountRoundTrips(picker.conn.dpy());
  unsigned long round_trips = 0, requests = 0, steps = 0;
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    if (kind == Kind::kPointerMoved) {
      // Sent ahead of the step's own first request: no round trip of its own.
      scene.Warp(picker.conn.dpy(), flip ? scene.on_back : scene.on_control);
    } else if (kind == Kind::kCaptionChanged) {
      state.PauseTiming();
      XStoreName(scene.dpy, scene.front, flip ? "front, renamed" : "front");
      XSync(scene.dpy, False);
      state.ResumeTiming();
    }
    const unsigned long rt = bench::RoundTrips();
    const unsigned long rq = NextRequest(picker.conn.dpy());
    picker.Step();
    round_trips += bench::RoundTrips() - rt;
    requests += NextRequest(picker.conn.dpy()) - rq;
    ++steps;
  }
  if (kind == Kind::kPointerMoved) requests -= steps;  // the warps
  state.counters["round_trips"] = benchmark::Counter(static_cast<double>(round_trips) / steps);
  state.counters["requests"] = benchmark::Counter(static_cast<double>(requests) / steps);
}

BENCHMARK_CAPTURE(PickStep, held_still_before, false, Kind::kHeldStill)->UseRealTime();
BENCHMARK_CAPTURE(PickStep, held_still_after, true, Kind::kHeldStill)->UseRealTime();
BENCHMARK_CAPTURE(PickStep, pointer_moved_before, false, Kind::kPointerMoved)->UseRealTime();
BENCHMARK_CAPTURE(PickStep, pointer_moved_after, true, Kind::kPointerMoved)->UseRealTime();
BENCHMARK_CAPTURE(PickStep, caption_changed_before, false, Kind::kCaptionChanged)->UseRealTime();
BENCHMARK_CAPTURE(PickStep, caption_changed_after, true, Kind::kCaptionChanged)->UseRealTime();

}  // namespace
