#include "x_waits.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace kest::xtest {
namespace {

using Clock = std::chrono::steady_clock;

// Conditions read through other tools too (xwininfo, captures), whose changes send no
// event: they are looked at again after this at the latest.
constexpr auto kRecheck = 25ms;

// A window that vanished between the question and the answer is an answer, not an error.
// The handler is the process's, shared with the platform under test: it is ours only for the
// requests of one question, which are answered before it goes back.
class IgnoringErrors {
 public:
  explicit IgnoringErrors(Display* dpy) : dpy_(dpy), before_(XSetErrorHandler(Ignore)) {}
  ~IgnoringErrors() {
    XSync(dpy_, False);
    XSetErrorHandler(before_);
  }
  IgnoringErrors(const IgnoringErrors&) = delete;
  IgnoringErrors& operator=(const IgnoringErrors&) = delete;

 private:
  static int Ignore(Display*, XErrorEvent*) { return 0; }
  Display* dpy_;
  XErrorHandler before_;
};

}  // namespace

XWatch::XWatch() : dpy_(XOpenDisplay(nullptr)) {
  if (!dpy_) throw std::runtime_error("XWatch: cannot open the display");
  XSelectInput(dpy_, DefaultRootWindow(dpy_), SubstructureNotifyMask | PropertyChangeMask);
  XSync(dpy_, False);
}

XWatch::~XWatch() {
  XCloseDisplay(dpy_);
}

void XWatch::Follow(unsigned long window) {
  const IgnoringErrors gone(dpy_);
  XSelectInput(dpy_, window, StructureNotifyMask | PropertyChangeMask);
}

void XWatch::AwaitEvents(Clock::time_point end) {
  const auto wait = std::min(waits::Left(end), std::chrono::milliseconds(kRecheck));
  if (XPending(dpy_) == 0) {
    pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(wait.count()));
  }
  // What the events said is asked again by the condition: they only wake the wait.
  while (XPending(dpy_) > 0) {
    XEvent ev;
    XNextEvent(dpy_, &ev);
  }
}

bool XWatch::Viewable(unsigned long window) {
  const IgnoringErrors gone(dpy_);
  XWindowAttributes wa{};
  return XGetWindowAttributes(dpy_, window, &wa) && wa.map_state == IsViewable;
}

bool XWatch::HasFrameExtents(unsigned long window) {
  const IgnoringErrors gone(dpy_);
  const Atom extents = XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool got = XGetWindowProperty(dpy_, window, extents, 0, 4, False, XA_CARDINAL, &type,
                                      &format, &count, &after, &data) == Success;
  if (data) XFree(data);
  return got && type == XA_CARDINAL && count == 4;
}

bool XWatch::Exists(unsigned long window) {
  const IgnoringErrors gone(dpy_);
  XWindowAttributes wa{};
  return XGetWindowAttributes(dpy_, window, &wa) != 0;
}

std::set<unsigned long> XWatch::ShownPopups() {
  const IgnoringErrors gone(dpy_);
  std::set<unsigned long> shown;
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned int n = 0;
  if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &n)) return shown;
  for (unsigned int i = 0; i < n; ++i) {
    XWindowAttributes wa{};
    if (XGetWindowAttributes(dpy_, children[i], &wa) && wa.override_redirect &&
        wa.map_state == IsViewable) {
      shown.insert(children[i]);
    }
  }
  if (children) XFree(children);
  return shown;
}

bool WaitViewable(unsigned long window, std::chrono::milliseconds timeout) {
  XWatch watch;
  watch.Follow(window);
  return watch.Until([&] { return watch.Viewable(window); }, timeout);
}

bool WaitHidden(unsigned long window, std::chrono::milliseconds timeout) {
  XWatch watch;
  watch.Follow(window);
  return watch.Until([&] { return !watch.Viewable(window); }, timeout);
}

bool WaitFrameExtents(unsigned long window, std::chrono::milliseconds timeout) {
  XWatch watch;
  watch.Follow(window);
  return watch.Until([&] { return watch.HasFrameExtents(window); }, timeout);
}

bool WaitRect(unsigned long window, bool frame, const XRect& want,
              std::chrono::milliseconds timeout) {
  return WaitRectWhere(
      window, frame, [&](const XRect& r) { return r == want; }, timeout);
}

bool WaitGone(unsigned long window, std::chrono::milliseconds timeout) {
  XWatch watch;
  watch.Follow(window);
  return watch.Until([&] { return !watch.Exists(window); }, timeout);
}

unsigned long WaitNewPopup(const std::set<unsigned long>& before,
                           std::chrono::milliseconds timeout) {
  XWatch watch;
  unsigned long found = 0;
  watch.Until(
      [&] {
        for (unsigned long w : watch.ShownPopups()) {
          if (!before.count(w)) found = w;
        }
        return found != 0;
      },
      timeout);
  return found;
}

std::vector<unsigned long> CaptureArea(Display* dpy, const XRect& area) {
  const ::Window root = DefaultRootWindow(dpy);
  XWindowAttributes wa{};
  XGetWindowAttributes(dpy, root, &wa);
  XRect r = area == XRect{} ? XRect{0, 0, wa.width, wa.height} : area;
  r = {std::max(r.left, 0L), std::max(r.top, 0L), std::min<long>(r.right, wa.width),
       std::min<long>(r.bottom, wa.height)};
  std::vector<unsigned long> out;
  if (r.right <= r.left || r.bottom <= r.top) return out;
  const int w = static_cast<int>(r.right - r.left), h = static_cast<int>(r.bottom - r.top);
  XImage* img = XGetImage(dpy, root, static_cast<int>(r.left), static_cast<int>(r.top),
                          static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
  if (!img) return out;
  out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) out.push_back(XGetPixel(img, x, y));
  }
  XDestroyImage(img);
  return out;
}

ScreenArea::ScreenArea(const XRect& area) : area_(area), seen_(CaptureArea(watch_.dpy(), area)) {}

bool ScreenArea::WaitChanged(std::chrono::milliseconds timeout) {
  return watch_.Until(
      [&] {
        std::vector<unsigned long> now = CaptureArea(watch_.dpy(), area_);
        if (now == seen_) return false;
        seen_ = std::move(now);
        return true;
      },
      timeout);
}

bool ScreenArea::WaitSteady(std::chrono::milliseconds gap, std::chrono::milliseconds timeout) {
  auto steady = waits::UntilSteady([&] { return CaptureArea(watch_.dpy(), area_); }, gap, timeout);
  seen_ = std::move(steady.value);
  return steady.still;
}

}  // namespace kest::xtest
