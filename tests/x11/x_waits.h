#pragma once
// Waits for what happens to windows on the X server, on a connection of the test's own: a
// window mapped, framed, at a size or place, a popup shown, a window gone, an area of the
// screen changed or standing still. Each returns as soon as its condition holds (rechecked
// at every event the server sends about the windows, and every few milliseconds between),
// or false at the deadline: what a fixed sleep before a look at the screen stood for.
#include <X11/Xlib.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "tests/lib/waits.h"
#include "x_test_env.h"

namespace kest::xtest {

class XWatch {
 public:
  XWatch();  // on $DISPLAY; throws std::runtime_error without one
  ~XWatch();
  XWatch(const XWatch&) = delete;
  XWatch& operator=(const XWatch&) = delete;
  Display* dpy() const { return dpy_; }

  // Hears of `window`'s map, geometry and property changes too (the root's children, frames
  // among them, are heard of from the start).
  void Follow(unsigned long window);
  // Waits until `holds` is true.
  template <typename F>
  bool Until(F holds, std::chrono::milliseconds timeout = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (holds()) return true;
      if (std::chrono::steady_clock::now() > end) return false;
      AwaitEvents(end);
    }
  }

  bool Viewable(unsigned long window);
  // What the window manager put into the window's _NET_FRAME_EXTENTS, none when unset.
  bool HasFrameExtents(unsigned long window);
  bool Exists(unsigned long window);
  // The mapped override-redirect children of the root: popups, menus, hints.
  std::set<unsigned long> ShownPopups();

 private:
  // Returns when an event came, or after a short while, or at `end`.
  void AwaitEvents(std::chrono::steady_clock::time_point end);

  Display* dpy_ = nullptr;
};

// The waits the tests use most, each on a watch of its own.
bool WaitViewable(unsigned long window, std::chrono::milliseconds timeout = 5000ms);
// Until the window is unmapped or gone.
bool WaitHidden(unsigned long window, std::chrono::milliseconds timeout = 5000ms);
bool WaitFrameExtents(unsigned long window, std::chrono::milliseconds timeout = 5000ms);
// Until the window (its frame, when `frame`) has the rectangle `want`, as xwininfo shows it.
bool WaitRect(unsigned long window, bool frame, const XRect& want,
              std::chrono::milliseconds timeout = 5000ms);
// Until `holds` is true of the window's rectangle (with its frame, when `frame`).
template <typename F>
bool WaitRectWhere(unsigned long window, bool frame, F holds,
                   std::chrono::milliseconds timeout = 5000ms) {
  XWatch watch;
  watch.Follow(window);
  return watch.Until(
      [&] {
        const auto r = XwininfoRect(window, frame);
        return r && holds(*r);
      },
      timeout);
}
bool WaitGone(unsigned long window, std::chrono::milliseconds timeout = 5000ms);
// Until a popup is shown that is not among `before` (as ShownPopups gave them); gives it, or 0.
unsigned long WaitNewPopup(const std::set<unsigned long>& before,
                           std::chrono::milliseconds timeout = 5000ms);

// Part of the screen as pixel values (the whole screen when `area` is empty).
std::vector<unsigned long> CaptureArea(Display* dpy, const XRect& area);

// An area of the screen, remembered as it is when made, to wait for it to change or to
// stand still.
class ScreenArea {
 public:
  explicit ScreenArea(const XRect& area = {});
  // Until it shows something else than when it was made (or at the last wait).
  bool WaitChanged(std::chrono::milliseconds timeout = 5000ms);
  // Until two looks `gap` apart agree (the window manager and the programs are done drawing).
  bool WaitSteady(std::chrono::milliseconds gap = 100ms,
                  std::chrono::milliseconds timeout = 5000ms);

 private:
  XWatch watch_;
  XRect area_;
  std::vector<unsigned long> seen_;
};

}  // namespace kest::xtest
