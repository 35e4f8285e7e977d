// testwin: known windows for the end-to-end tests, in plain Xlib (not our backend), so the
// tests check our desktop service against windows made the ordinary way.
//
//   testwin [--caption TEXT] [--dialog-caption TEXT] [--x X --y Y] [--latin1 1]
//           [--maximized 1] [--chains 1] [--repaint-ms N] [--focus-on-click 1]
//
// With --latin1 the main window's caption is stored only the old way: WM_NAME as a Latin-1
// STRING, no _NET_WM_NAME. With --maximized the main window asks to be mapped maximised
// (both _NET_WM_STATE_MAXIMIZED atoms). With --chains it also opens the owner chains of
// tests/lib/owner_chains.h (transients for an unmapped leader, for the root, through an
// unmapped middle window), by their names there; the hidden ones are never mapped.
// With --repaint-ms the main window paints itself again every N milliseconds, as a clock
// does: the whole client area copied from a pixmap of what it shows (so a capture never
// catches it half drawn), then a thin diagonal sliver filled as a polygon over it, whose
// damage the server reports as the polygon's bounding box, the whole window.
// With --focus-on-click a click on the main window gives it the input focus, as a program
// does on a desktop without a window manager, and prints "focused main".
//
// Opens a main window (300 x 200 client at X, Y; default 100, 100) with the caption (UTF-8),
// a child window "control" at (20, 30) sized 80 x 25 inside it, and a dialog owned by the main
// window (WM_TRANSIENT_FOR) at (500, 150), 200 x 120. Prints "ready" once all are mapped.
// Commands on stdin, one per line:
//   status          prints "window NAME 0xID CLIENT_W CLIENT_H" per window, then "end"
//   destroy NAME    destroys that window, then prints "destroyed NAME"
//   quit
// Whenever the main window's size changes it prints "configured main W H".
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/lib/owner_chains.h"

namespace {

struct Known {
  Window id = 0;
  int width = 0;
  int height = 0;
  bool mapped = false;
};

void SetLatin1Caption(Display* dpy, Window w, const std::string& utf8) {
  std::string latin1;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    if (c >= 0xC2 && c <= 0xC3 && i + 1 < utf8.size()) {
      latin1.push_back(static_cast<char>(((c & 0x1F) << 6) | (utf8[++i] & 0x3F)));
    } else {
      latin1.push_back(static_cast<char>(c));
    }
  }
  XChangeProperty(dpy, w, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(latin1.data()),
                  static_cast<int>(latin1.size()));
}

void SetCaption(Display* dpy, Window w, const std::string& utf8) {
  Atom net_wm_name = XInternAtom(dpy, "_NET_WM_NAME", False);
  Atom utf8_string = XInternAtom(dpy, "UTF8_STRING", False);
  XChangeProperty(dpy, w, net_wm_name, utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
  XStoreName(dpy, w, utf8.c_str());  // WM_NAME as tools without EWMH read it
}

Window MakeTopLevel(Display* dpy, int x, int y, int w, int h, unsigned long bg) {
  Window root = DefaultRootWindow(dpy);
  Window win = XCreateSimpleWindow(dpy, root, x, y, static_cast<unsigned>(w),
                                   static_cast<unsigned>(h), 0, 0, bg);
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = x;
  hints.y = y;
  hints.width = w;
  hints.height = h;
  XSetWMNormalHints(dpy, win, &hints);
  Atom del = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(dpy, win, &del, 1);
  XSelectInput(dpy, win, StructureNotifyMask);
  return win;
}

// What the repainting main window shows: its background with the sliver over it.
class Repainter {
 public:
  Repainter(Display* dpy, Window w, int width, int height)
      : dpy_(dpy), window_(w), width_(width), height_(height) {
    pixmap_ = XCreatePixmap(dpy, w, static_cast<unsigned>(width), static_cast<unsigned>(height),
                            static_cast<unsigned>(DefaultDepth(dpy, DefaultScreen(dpy))));
    XGCValues v{};
    v.graphics_exposures = False;
    gc_ = XCreateGC(dpy, w, GCGraphicsExposures, &v);
    XSetForeground(dpy, gc_, kBackground);
    XFillRectangle(dpy, pixmap_, gc_, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    FillSliver(pixmap_);
  }
  ~Repainter() {
    XFreeGC(dpy_, gc_);
    XFreePixmap(dpy_, pixmap_);
  }
  Repainter(const Repainter&) = delete;
  Repainter& operator=(const Repainter&) = delete;

  void Paint() {
    XCopyArea(dpy_, pixmap_, window_, gc_, 0, 0, static_cast<unsigned>(width_),
              static_cast<unsigned>(height_), 0, 0);
    FillSliver(window_);
    XFlush(dpy_);
  }
  static constexpr unsigned long kBackground = 0xD0D0D0;

 private:
  void FillSliver(Drawable d) {
    XPoint pts[] = {{0, static_cast<short>(height_ - 1)},
                    {static_cast<short>(width_ - 1), 0},
                    {static_cast<short>(width_ - 1), 6},
                    {6, static_cast<short>(height_ - 1)}};
    XSetForeground(dpy_, gc_, 0x2050A0);
    XFillPolygon(dpy_, d, gc_, pts, 4, Convex, CoordModeOrigin);
  }
  Display* dpy_;
  Window window_;
  int width_, height_;
  Pixmap pixmap_ = 0;
  GC gc_ = nullptr;
};

long MonotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

void Print(const char* fmt, auto... args) {
  std::printf(fmt, args...);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::string caption = "testwin main";
  std::string dialog_caption = "testwin dialog";
  int x = 100, y = 100;
  bool latin1 = false;
  bool maximized = false;
  bool chains = false;
  int repaint_ms = 0;
  bool focus_on_click = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string opt = argv[i];
    if (opt == "--caption") caption = argv[i + 1];
    if (opt == "--dialog-caption") dialog_caption = argv[i + 1];
    if (opt == "--x") x = std::atoi(argv[i + 1]);
    if (opt == "--y") y = std::atoi(argv[i + 1]);
    if (opt == "--latin1") latin1 = std::atoi(argv[i + 1]) != 0;
    if (opt == "--maximized") maximized = std::atoi(argv[i + 1]) != 0;
    if (opt == "--chains") chains = std::atoi(argv[i + 1]) != 0;
    if (opt == "--repaint-ms") repaint_ms = std::atoi(argv[i + 1]);
    if (opt == "--focus-on-click") focus_on_click = std::atoi(argv[i + 1]) != 0;
  }
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "testwin: cannot open display\n");
    return 1;
  }
  std::map<std::string, Known> known;
  Window main_win = MakeTopLevel(dpy, x, y, 300, 200, Repainter::kBackground);
  if (latin1) {
    SetLatin1Caption(dpy, main_win, caption);
  } else {
    SetCaption(dpy, main_win, caption);
  }
  known["main"] = {main_win, 300, 200};
  if (focus_on_click) XSelectInput(dpy, main_win, StructureNotifyMask | ButtonPressMask);

  Window control = XCreateSimpleWindow(dpy, main_win, 20, 30, 80, 25, 0, 0, 0x808080);
  XSelectInput(dpy, control, StructureNotifyMask);
  known["control"] = {control, 80, 25};

  Window dialog = MakeTopLevel(dpy, 500, 150, 200, 120, 0xA0C0E0);
  SetCaption(dpy, dialog, dialog_caption);
  XSetTransientForHint(dpy, dialog, main_win);
  known["dialog"] = {dialog, 200, 120};

  if (maximized) {
    // The state a window manager reads when it takes the window.
    Atom states[] = {XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                     XInternAtom(dpy, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(dpy, main_win, XInternAtom(dpy, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(states), 2);
  }

  std::vector<Window> to_map;
  if (chains) {
    namespace oc = kest::owner_chains;
    for (const oc::Window& c : oc::kWindows) {
      Window w = MakeTopLevel(dpy, c.x, c.y, oc::kWidth, oc::kHeight, 0xC0E0C0);
      SetCaption(dpy, w, c.name);
      if (c.owner) {
        XSetTransientForHint(
            dpy, w,
            std::string(c.owner) == oc::kDesktop ? DefaultRootWindow(dpy) : known.at(c.owner).id);
      }
      // A window never mapped has nothing to wait for.
      known[c.name] = {w, oc::kWidth, oc::kHeight, !c.shown};
      if (c.shown) to_map.push_back(w);
    }
  }

  std::unique_ptr<Repainter> repainter;
  if (repaint_ms > 0) repainter = std::make_unique<Repainter>(dpy, main_win, 300, 200);
  long next_paint = MonotonicMs();

  XMapWindow(dpy, control);
  XMapWindow(dpy, main_win);
  XMapWindow(dpy, dialog);
  for (Window w : to_map) XMapWindow(dpy, w);
  XFlush(dpy);

  bool ready = false;
  std::string line;
  for (;;) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      for (auto& [name, k] : known) {
        if (ev.xany.window != k.id) continue;
        if (ev.type == MapNotify) k.mapped = true;
        if (ev.type == ConfigureNotify &&
            (ev.xconfigure.width != k.width || ev.xconfigure.height != k.height)) {
          k.width = ev.xconfigure.width;
          k.height = ev.xconfigure.height;
          if (name == "main") Print("configured main %d %d\n", k.width, k.height);
        }
        if (ev.type == DestroyNotify) k.id = 0;
        if (ev.type == ButtonPress && name == "main") {
          XSetInputFocus(dpy, k.id, RevertToPointerRoot, ev.xbutton.time);
          XSync(dpy, False);
          Print("focused main\n");
        }
      }
    }
    if (!ready) {
      bool all = true;
      for (auto& [name, k] : known) all = all && k.mapped;
      if (all) {
        ready = true;
        Print("ready\n");
      }
    }
    int wait_ms = 100;
    if (repainter && known["main"].mapped && known["main"].id) {
      const long now = MonotonicMs();
      if (now >= next_paint) {
        repainter->Paint();
        next_paint = now + repaint_ms;
      }
      wait_ms = static_cast<int>(std::max(0L, next_paint - MonotonicMs()));
    }
    pollfd fds[2] = {{0, POLLIN, 0}, {ConnectionNumber(dpy), POLLIN, 0}};
    if (poll(fds, 2, wait_ms) <= 0 || !(fds[0].revents & (POLLIN | POLLHUP))) continue;
    char buf[256];
    ssize_t n = read(0, buf, sizeof buf);
    if (n <= 0) break;  // the test went away
    line.append(buf, static_cast<std::size_t>(n));
    std::size_t nl;
    while ((nl = line.find('\n')) != std::string::npos) {
      std::string cmd = line.substr(0, nl);
      line.erase(0, nl + 1);
      if (cmd == "quit") {
        repainter.reset();
        XCloseDisplay(dpy);
        return 0;
      }
      if (cmd == "status") {
        for (auto& [name, k] : known) {
          Print("window %s 0x%lx %d %d\n", name.c_str(), k.id, k.width, k.height);
        }
        Print("end\n");
      } else if (cmd.rfind("destroy ", 0) == 0) {
        auto it = known.find(cmd.substr(8));
        if (it != known.end() && it->second.id) {
          XDestroyWindow(dpy, it->second.id);
          XSync(dpy, False);
          it->second.id = 0;
        }
        Print("destroyed %s\n", cmd.substr(8).c_str());
      }
    }
  }
  repainter.reset();
  XCloseDisplay(dpy);
  return 0;
}
