#pragma once
// The fake desktop: a framebuffer for the screen and a list of windows in stacking order.
// Tests script foreign windows (rectangle, caption, parent, owner, z-order, closable); the
// fake native windows of our own program are entries of the same list, so picking finds a
// form of ours exactly as it finds another program's window.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/image.h"
#include "platform/common/standing_drawings.h"
#include "platform/desktop.h"

namespace platform::fake {

struct FakeWindowSpec {
  WindowId id = kNoWindow;  // kNoWindow: the desktop picks one
  Rect rect;                // outer rectangle in screen pixels (children too)
  std::string caption;
  WindowId parent = kNoWindow;  // a child window lies inside its parent
  WindowId owner = kNoWindow;   // an owned top-level window (a dialog) stays above its owner
  bool visible = true;
  bool closable = true;
  bool topmost = false;
};

struct SetWindowPosCall {
  WindowId window = kNoWindow;
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const SetWindowPosCall&, const SetWindowPosCall&) = default;
};

class FakeDesktop : public Desktop {
 public:
  explicit FakeDesktop(Size screen);

  // Desktop
  Point CursorPos() override { return cursor_; }
  WindowId WindowFromPoint(Point p) override;
  WindowId Parent(WindowId w) override;
  std::optional<Rect> WindowRect(WindowId w) override;
  std::string WindowCaption(WindowId w, std::size_t max_chars) override;
  bool SetWindowPos(WindowId w, int x, int y, int width, int height) override;
  Size ScreenSize() override { return {screen_.Width(), screen_.Height()}; }
  // The scripted monitors' primary one, else the scripted primary rectangle.
  Rect PrimaryMonitor() override;
  // The work area of the scripted monitor holding `p` (else the nearest); without scripted
  // monitors the scripted work area holding `p`, else the nearest one; the whole screen when
  // none is scripted.
  Rect WorkAreaAt(Point p) override;
  std::vector<Monitor> Monitors() override;
  std::unique_ptr<ScreenCanvas> OpenScreenCanvas() override;
  void EndScreenDrawing() override { drawings_.EndAll(); }

  // Scripted windows. Adding puts the window on top of its siblings (below topmost ones).
  WindowId AddWindow(FakeWindowSpec desc);
  // Removes the window and its children; afterwards every query about it gives nothing.
  void RemoveWindow(WindowId w);
  bool Exists(WindowId w) const { return Find(w) != nullptr; }
  const FakeWindowSpec* Info(WindowId w) const { return Find(w); }
  void SetRect(WindowId w, const Rect& r);
  void SetCaption(WindowId w, std::string caption);
  void SetVisible(WindowId w, bool visible);
  void SetTopmost(WindowId w, bool topmost);
  void SetOwner(WindowId w, WindowId owner);
  // Brings a top-level window (with the windows it owns) to the top of its group.
  void Raise(WindowId w);
  // Top-level windows, top first, as the stacking order stands.
  std::vector<WindowId> StackingOrder() const;
  // Windows the program itself uses for menus, hints and outlines: never found by
  // WindowFromPoint.
  void SetOverlay(WindowId w, bool overlay);
  bool IsOverlay(WindowId w) const;

  const std::vector<SetWindowPosCall>& SetWindowPosCalls() const { return calls_; }
  // Told after SetWindowPos moved a window (the platform tells its own windows).
  void SetMovedHook(std::function<void(WindowId)> hook) { moved_hook_ = std::move(hook); }
  void SetPrimaryMonitor(const Rect& r) { primary_ = r; }
  // A desktop of several monitors, in any order (the one marked primary is told first),
  // negative origins included; replaces SetPrimaryMonitor and SetWorkAreas while set. The
  // framebuffer stays the one of the constructor: drawings off it are clipped.
  void SetMonitors(std::vector<Monitor> monitors);
  // The monitors' work areas, in screen pixels.
  void SetWorkAreas(std::vector<Rect> areas) { work_areas_ = std::move(areas); }
  void SetCursorPos(Point p) { cursor_ = p; }
  // Picking steps begun so far, and the windows asked for at a point outside any step (the
  // answers a backend that keeps a step's answers could never give again).
  int StepsBegun() const { return steps_begun_; }
  int PicksOutsideSteps() const { return picks_outside_steps_; }

  // The screen that screen canvases draw on.
  gfx::Image& Screen() { return screen_; }
  const gfx::Image& Screen() const { return screen_; }
  int ScreenDraws() const { return screen_draws_; }
  // Clipped draws (RectangleClipped), counted apart from the draws a program asks for.
  int ClippedScreenDraws() const { return clipped_draws_; }
  int OpenScreenCanvases() const { return static_cast<int>(drawings_.OpenCount()); }
  // What the open screen canvases have standing, all told.
  std::size_t StandingDrawingCount() const { return drawings_.StandingCount(); }
  // The open screen canvases, which our windows' presents go over.
  ScreenDrawings& Drawings() { return drawings_; }

  // Whether what our own windows present is painted on the screen framebuffer too, where
  // each window shows (not under windows above it). Off by default: then the screen holds
  // only what screen canvases drew, and a window's presents change nothing on it.
  void SetPresentsReachScreen(bool on) { presents_reach_screen_ = on; }
  bool PresentsReachScreen() const { return presents_reach_screen_; }
  // Paints `dirty` of `buffer` (client pixels) at `client_origin` where `w` shows.
  void PresentOnScreen(WindowId w, Point client_origin, const gfx::Image& buffer,
                       const Rect& dirty);
  // The parts of `spans` (screen pixels) where the top-level window `w` is the topmost
  // visible window; overlays cover like any other window.
  gfx::SpanList ShownSpans(WindowId w, const gfx::SpanList& spans) const;

 private:
  friend class FakeScreenCanvas;
  // Nothing is kept: the steps are only counted.
  void BeginStep() override {
    ++steps_begun_;
    ++step_depth_;
  }
  void EndStep() override { --step_depth_; }
  struct Entry {
    FakeWindowSpec desc;
    bool overlay = false;
  };
  FakeWindowSpec* Find(WindowId w);
  const FakeWindowSpec* Find(WindowId w) const;
  const Entry* FindEntry(WindowId w) const;
  bool IsTopLevel(const FakeWindowSpec& s) const { return s.parent == kNoWindow; }
  bool EffectiveTopmost(const FakeWindowSpec& s) const;
  WindowId DeepestChildAt(WindowId w, Point p) const;
  void MoveToTop(WindowId w);

  gfx::Image screen_;
  Rect primary_;
  std::vector<Rect> work_areas_;
  std::vector<Monitor> monitors_;  // primary first; empty: the two above describe the desktop
  Point cursor_;
  // Stacking order, bottom first; children keep their own order among siblings.
  std::vector<Entry> windows_;
  std::vector<SetWindowPosCall> calls_;
  std::function<void(WindowId)> moved_hook_;
  WindowId next_id_ = 0x1000;
  int screen_draws_ = 0;
  int clipped_draws_ = 0;
  int steps_begun_ = 0;
  int step_depth_ = 0;
  int picks_outside_steps_ = 0;
  bool presents_reach_screen_ = false;
  ScreenDrawings drawings_;
};

}  // namespace platform::fake
