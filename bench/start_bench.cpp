// How long a program takes from exec to its first frame on the screen, and how much memory it
// holds one second later. Several programs are started in turn on the X server of $DISPLAY,
// round after round, so a busy machine slows them all alike; medians are printed per program.
//
//   start_bench [--runs N] [--trace] LABEL=COMMAND [ARGS...] [-- LABEL=COMMAND ...]
//
// --trace prints, for every counted run, when the steps a window manager adds were seen (ms
// after exec): the program's first top-level window, the frame made for it (the window
// manager has the map request then), the reparenting, the map, the first Expose and the frame.
//
// The first frame is seen from outside, the same way for every program, by an X client of
// its own: every window created on the root is watched for Expose and for DAMAGE reports, and
// the first damage to a window of the program (its WM_CLASS instance is the executable's name)
// after that window's first Expose is the first frame. The server paints a window's background
// before it sends the Expose, so that paint is not taken for the program's drawing; a program
// whose child windows have a background of their own (Xt programs) may get its frame taken at
// the child's background paint, slightly before its own drawing.
//
// Resident memory is VmRSS of /proc/PID/status, one second after the first frame.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Program {
  std::string label;
  std::vector<std::string> argv;
  std::string instance;  // the executable's base name, as WM_CLASS carries it
  std::vector<double> frame_ms;
  std::vector<double> rss_kb;
  int failures = 0;
};

struct Sample {
  double frame_ms;
  double rss_kb;
};

// When each step of a start was seen, ms after exec; negative until seen.
struct Timeline {
  double created = -1, framed = -1, reparented = -1, mapped = -1, exposed = -1, frame = -1;
  void Print(const std::string& label) const {
    std::fprintf(stderr,
                 "%-10s created %6.2f framed %6.2f reparented %6.2f mapped %6.2f exposed %6.2f "
                 "frame %6.2f\n",
                 label.c_str(), created, framed, reparented, mapped, exposed, frame);
  }
};

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::optional<double> ResidentKb(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* f = std::fopen(path, "r");
  if (!f) return std::nullopt;
  char line[256];
  std::optional<double> kb;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atof(line + 6);
  }
  std::fclose(f);
  return kb;
}

// One window created on the root while a program starts.
struct Watched {
  Window top = 0;  // the window created on the root that this one is in
  Damage damage = 0;
  bool exposed = false;
  std::optional<bool> ours;  // WM_CLASS instance is the program's; unknown until read
  // For --trace: when this window was seen made, reparented (into `frame`), mapped, exposed.
  double created = -1, reparented = -1, mapped = -1, exposed_at = -1;
  Window frame = 0;
};

class Watcher {
 public:
  Watcher() {
    dpy_ = XOpenDisplay(nullptr);
    if (!dpy_) {
      std::fprintf(stderr, "start_bench: cannot open display\n");
      std::exit(1);
    }
    int error_base = 0;
    if (!XDamageQueryExtension(dpy_, &damage_event_, &error_base)) {
      std::fprintf(stderr, "start_bench: the X server has no DAMAGE extension\n");
      std::exit(1);
    }
    int major = 1, minor = 1;
    XDamageQueryVersion(dpy_, &major, &minor);
    // Windows vanish under us all the time (frames, the program ending): not our errors.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask);
    XSync(dpy_, False);
  }
  ~Watcher() { XCloseDisplay(dpy_); }

  std::optional<Sample> Run(const Program& p, double timeout_ms, Timeline* trace = nullptr) {
    Drain();
    windows_.clear();
    const double t0 = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
      std::vector<char*> argv;
      for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    if (pid < 0) return std::nullopt;
    Window top = 0;
    std::optional<double> frame = WaitFirstFrame(p, t0 + timeout_ms, top);
    if (frame && trace) *trace = TimelineOf(top, t0, *frame);
    std::optional<Sample> out;
    if (frame) {
      // Events keep coming while we wait (the program may repaint): keep the queue short.
      const double until = *frame + 1000;
      while (NowMs() < until) WaitEvents(until);
      if (auto kb = ResidentKb(pid)) out = Sample{*frame - t0, *kb};
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    for (auto& entry : windows_) {
      if (entry.second.damage) XDamageDestroy(dpy_, entry.second.damage);
    }
    windows_.clear();
    XSync(dpy_, False);
    // The window manager lets go of the windows before the next program starts.
    const double settle = NowMs() + 150;
    while (NowMs() < settle) WaitEvents(settle);
    Drain();
    return out;
  }

 private:
  void Drain() {
    XSync(dpy_, False);
    while (XPending(dpy_)) {
      XEvent ev;
      XNextEvent(dpy_, &ev);
    }
  }

  // Waits for X events until `deadline` (monotonic ms) or until some are there.
  void WaitEvents(double deadline) {
    if (XPending(dpy_)) {
      Drain();
      return;
    }
    const double left = deadline - NowMs();
    if (left <= 0) return;
    pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left) + 1);
    Drain();
  }

  bool IsProgramWindow(Window w, Watched& info, const Program& p) {
    if (!info.ours) {
      XClassHint hint{};
      if (!XGetClassHint(dpy_, w, &hint)) return false;  // not set yet: ask again later
      info.ours = hint.res_name && p.instance == hint.res_name;
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
    return *info.ours;
  }

  // Damage to a window is not reported to its parent's damage object: each window of a
  // program's tree is watched for itself, those created before this client got to see
  // them included.
  void Watch(Window w, Window top) {
    Watched& info = windows_[w];
    info.top = top;
    info.damage = XDamageCreate(dpy_, w, XDamageReportRawRectangles);
    XSelectInput(dpy_, w, ExposureMask | StructureNotifyMask | SubstructureNotifyMask);
    // A program that maps its window right after creating it (Xt does, when no window
    // manager redirects the map) may have it mapped and exposed before this client watches:
    // then its next damage is taken as its frame. That may be the server's background
    // paint, which only ever makes such a program look faster.
    XWindowAttributes wa;
    if (XGetWindowAttributes(dpy_, w, &wa) && wa.map_state == IsViewable) info.exposed = true;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(dpy_, w, &root, &parent, &children, &count)) return;
    std::vector<Window> inner(children, children + count);
    if (children) XFree(children);
    for (Window c : inner) {
      if (!windows_.count(c)) Watch(c, top);
    }
  }

  Timeline TimelineOf(Window top, double t0, double frame) {
    const Watched& w = windows_[top];
    Timeline t;
    auto since = [t0](double at) { return at < 0 ? -1 : at - t0; };
    t.created = since(w.created);
    if (auto f = windows_.find(w.frame); f != windows_.end()) t.framed = since(f->second.created);
    t.reparented = since(w.reparented);
    t.mapped = since(w.mapped);
    t.exposed = since(w.exposed_at);
    t.frame = frame - t0;
    return t;
  }

  std::optional<double> WaitFirstFrame(const Program& p, double deadline, Window& top) {
    for (;;) {
      while (XPending(dpy_)) {
        XEvent ev;
        XNextEvent(dpy_, &ev);
        const double when = NowMs();
        if (ev.type == CreateNotify) {
          const Window parent = ev.xcreatewindow.parent;
          const Window made = ev.xcreatewindow.window;
          if (parent == DefaultRootWindow(dpy_)) {
            Watch(made, made);
          } else if (auto it = windows_.find(parent); it != windows_.end()) {
            Watch(made, it->second.top);
          }
          if (auto it = windows_.find(made); it != windows_.end()) it->second.created = when;
        } else if (ev.type == ReparentNotify) {
          auto it = windows_.find(ev.xreparent.window);
          if (it != windows_.end() && it->second.reparented < 0) {
            it->second.reparented = when;
            it->second.frame = ev.xreparent.parent;
          }
        } else if (ev.type == MapNotify) {
          auto it = windows_.find(ev.xmap.window);
          if (it != windows_.end() && it->second.mapped < 0) it->second.mapped = when;
        } else if (ev.type == Expose) {
          auto it = windows_.find(ev.xexpose.window);
          if (it != windows_.end()) {
            if (!it->second.exposed) it->second.exposed_at = when;
            it->second.exposed = true;
          }
        } else if (ev.type == damage_event_ + XDamageNotify) {
          const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
          auto it = windows_.find(d.drawable);
          if (it != windows_.end() && it->second.exposed &&
              IsProgramWindow(it->second.top, windows_[it->second.top], p)) {
            top = it->second.top;
            return when;
          }
        }
      }
      const double now = NowMs();
      if (now >= deadline) return std::nullopt;
      pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(deadline - now) + 1);
    }
  }

  Display* dpy_ = nullptr;
  int damage_event_ = 0;
  std::map<Window, Watched> windows_;
};

std::string BaseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: start_bench [--runs N] LABEL=COMMAND [ARGS...] [-- LABEL=...]\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 15;
  bool trace = false;
  std::vector<Program> programs;
  bool starts_program = true;  // the next word is LABEL=COMMAND
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc && programs.empty()) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--trace" && programs.empty()) {
      trace = true;
    } else if (a == "--") {
      starts_program = true;
    } else if (starts_program) {
      const auto eq = a.find('=');
      if (eq == std::string::npos || eq == 0 || eq + 1 == a.size()) Usage();
      Program p;
      p.label = a.substr(0, eq);
      p.argv.push_back(a.substr(eq + 1));
      p.instance = BaseName(p.argv[0]);
      programs.push_back(std::move(p));
      starts_program = false;
    } else {
      programs.back().argv.push_back(a);
    }
  }
  if (programs.empty()) Usage();

  Watcher watcher;
  // One round first, not counted: the files come into the page cache.
  for (Program& p : programs) watcher.Run(p, 5000);
  for (int r = 0; r < runs; ++r) {
    // Each round starts with another program, so none always follows the same one.
    for (std::size_t k = 0; k < programs.size(); ++k) {
      Program& p = programs[(k + static_cast<std::size_t>(r)) % programs.size()];
      Timeline t;
      if (auto s = watcher.Run(p, 5000, trace ? &t : nullptr)) {
        if (trace) t.Print(p.label);
        p.frame_ms.push_back(s->frame_ms);
        p.rss_kb.push_back(s->rss_kb);
      } else {
        ++p.failures;
      }
    }
  }
  // One line per program: label, median first frame (ms), median resident memory (kB), runs.
  for (const Program& p : programs) {
    std::printf("%s %.2f %.0f %zu %d\n", p.label.c_str(), Median(p.frame_ms), Median(p.rss_kb),
                p.frame_ms.size(), p.failures);
  }
  return 0;
}
