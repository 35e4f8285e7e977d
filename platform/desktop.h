#pragma once
// Other programs' windows, the pointer and the screen.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "platform/types.h"

namespace platform {

// Draws straight onto the whole screen, above every window. Drawing a rectangle with an
// inverting pen twice leaves the screen exactly as it was. The canvas keeps the record of
// what it has standing (platform/common/standing_drawings.h): our own windows' presents
// draw it again over what they presented, and closing the canvas erases it.
class ScreenCanvas {
 public:
  virtual ~ScreenCanvas() = default;
  // Outline only (hollow brush); the pen's width, style and mode as given.
  virtual void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) = 0;
  // Exactly the pixels of that Rectangle which lie inside `clip` (screen pixels) and, unless
  // `window` is kNoWindow, which that window of ours shows on the screen now: what a present
  // of `clip` into the window has just painted over. An inverting drawing that stands under
  // a window is whole again after this, and drawing it a second time still erases it.
  virtual void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2,
                                const Rect& clip, WindowId window) = 0;
};

// One monitor of the desktop in screen pixels. Windows counts them on one virtual screen, so
// a monitor left of or above the primary one has negative coordinates.
struct Monitor {
  Rect area;
  Rect work_area;  // without task bars and docks
  bool primary = false;
  // What our own windows on it are laid out for; 96 is the layouts' own, unscaled.
  unsigned dpi = 96;
  friend bool operator==(const Monitor&, const Monitor&) = default;
};

// The monitor of `monitors` that holds `p`, else the one nearest to it (the first of equally
// near ones, so the primary one wins a tie); `monitors` is never empty. A point off every
// monitor (a window dragged beyond the edge, a gap between monitors of different sizes) still
// has a monitor its hint or menu goes on.
inline const Monitor& MonitorAt(const std::vector<Monitor>& monitors, Point p) {
  // In doubles: the square of a distance across the whole int range outgrows 64 bits.
  auto distance = [&](const Rect& r) {
    auto off = [](double v, double lo, double hi) {
      return v < lo ? lo - v : (v >= hi ? v - hi + 1 : 0);
    };
    const double dx = off(p.x, r.left, r.right), dy = off(p.y, r.top, r.bottom);
    return dx * dx + dy * dy;
  };
  const Monitor* best = &monitors.front();
  for (const Monitor& m : monitors) {
    if (distance(m.area) < distance(best->area)) best = &m;
  }
  return *best;
}

// How much of the desktop the window system lets a program reach.
enum class DesktopReach {
  kWhole,  // every window can be picked and sized, drawings show over all of them
  // An X server inside a Wayland session: only other X11 programs' windows are windows to us,
  // and the pointer is known only while it is over one of them (or over ours).
  kX11WindowsOnly,
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual DesktopReach Reach() { return DesktopReach::kWhole; }

  // One picking step: the questions asked while it lives (the pointer, the window there,
  // the climb, the rectangle, the caption) are asked of one moment, so a backend may answer
  // them from what it read for the step before while nothing has changed since. Answers
  // asked outside a step are always read anew. Steps may nest; the outermost one counts.
  class Step {
   public:
    explicit Step(Desktop& desktop) : desktop_(desktop) { desktop_.BeginStep(); }
    ~Step() { desktop_.EndStep(); }
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    Desktop& desktop_;
  };

  virtual Point CursorPos() = 0;
  // The deepest window at a screen point, never one of our own overlay, menu or hint windows.
  virtual WindowId WindowFromPoint(Point p) = 0;
  // One step of the climb from a window to the top of its chain, the same on every backend:
  // - a child window: its parent;
  // - a top-level window: its owner where the system counts the owner as the window's
  //   parent (on X11 the WM_TRANSIENT_FOR window; on Windows only for windows with the
  //   pop-up style, as GetParent climbs), but only while that owner is shown (mapped; on
  //   Windows visible, not minimised, not cloaked, not empty). A window owned by a hidden
  //   one (a group leader that is never mapped, a hidden application window, a window in the
  //   middle of the chain that is unmapped), by the root or desktop, or by a window that no
  //   longer exists is itself the top of its chain: nobody could pick what lies beyond it;
  // - kNoWindow at the top, for a window that no longer exists, and for every window on a
  //   ring of owners, so a caller that climbs always stops.
  // Each backend states its own rule for the owner at its Parent().
  virtual WindowId Parent(WindowId w) = 0;
  // The top of the chain `w` climbs to by Parent(): the window a person sees as a whole
  // around a child control or an owned dialog; kNoWindow for kNoWindow.
  WindowId ClimbToTop(WindowId w) {
    // Parent() ends every chain, rings included; a window system that reported a loop of
    // parents all the same would keep the climb going for ever, and no real chain of
    // parents and owners comes near this depth.
    constexpr int kMaxClimb = 1024;
    for (int depth = 0; depth < kMaxClimb && w != kNoWindow; ++depth) {
      const WindowId up = Parent(w);
      if (up == kNoWindow) break;
      w = up;
    }
    return w;
  }
  // Outer rectangle (frame included); nothing when the window no longer exists.
  virtual std::optional<Rect> WindowRect(WindowId w) = 0;
  // Caption as UTF-8, cut to at most `max_chars` characters on a character boundary.
  virtual std::string WindowCaption(WindowId w, std::size_t max_chars) = 0;
  // The outer rectangle becomes (x, y, x + width, y + height); the window comes to the top
  // of its group, is activated and shown. A maximised window leaves that state first, so
  // the size holds. Sizes go to Windows as given; X11 clamps each to 1 ... 32767, what its
  // protocol holds. False when the window no longer exists.
  virtual bool SetWindowPos(WindowId w, int x, int y, int width, int height) = 0;
  virtual Size ScreenSize() = 0;
  // The primary monitor's rectangle, for centring.
  virtual Rect PrimaryMonitor() = 0;
  // The work area (without task bars and docks) of the monitor that holds the point, or of
  // the nearest one: where a hint shown at the point must stay.
  virtual Rect WorkAreaAt(Point p) = 0;
  // Every monitor, the primary one first; never empty (a desktop that tells no monitors is
  // one, the whole screen).
  virtual std::vector<Monitor> Monitors() {
    const Rect primary = PrimaryMonitor();
    return {Monitor{
        .area = primary, .work_area = WorkAreaAt({primary.left, primary.top}), .primary = true}};
  }
  // The monitor that holds the point, or the nearest one: where a menu opened there stays.
  Monitor MonitorAt(Point p) { return platform::MonitorAt(Monitors(), p); }
  virtual std::unique_ptr<ScreenCanvas> OpenScreenCanvas() = 0;
  // The program ends: what every open screen canvas has standing is erased now, and no
  // screen canvas draws on the screen after this.
  virtual void EndScreenDrawing() = 0;

 private:
  // Only through a Step, so every beginning has its end.
  virtual void BeginStep() = 0;
  virtual void EndStep() = 0;
};

}  // namespace platform
