#pragma once
// Other programs' windows as the picking and resizing code sees them.
//
// What a WindowId denotes here: for a top-level window, the CLIENT window (the one the
// window manager marked with WM_STATE), never the frame the window manager put around it;
// windows below a client are themselves. A point over a frame's decoration gives the client
// inside it. The outer rectangle of a client is that of the frame (the child of the root
// holding it), as `xwininfo -frame` shows it.
//
// A picking step asks for the pointer, the window there, the climb, the rectangle and the
// caption, each several round trips. The reads send together the requests that do not wait
// on each other's answers (x11_desktop_reads.cpp). While the pointer stands still and
// nothing it rests on changes, the next step gives the same answers again from the last
// (x11_step_memo.h), told of every change by the events of the windows it read
// (x11_window_watch.h).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_monitors.h"
#include "platform/x11/x11_overlays.h"
#include "platform/x11/x11_screen_drawings.h"
#include "platform/x11/x11_step_memo.h"
#include "platform/x11/x11_window_reads.h"
#include "platform/x11/x11_window_watch.h"

namespace platform::x11 {

class X11Desktop : public Desktop {
 public:
  X11Desktop(Connection& conn, Dispatcher& dispatch, Overlays& overlays,
             std::optional<DesktopReach> reach);

  DesktopReach Reach() override { return drawings_.Reach(); }

  Point CursorPos() override;
  WindowId WindowFromPoint(Point p) override;
  WindowId Parent(WindowId w) override;
  std::optional<Rect> WindowRect(WindowId w) override;
  std::string WindowCaption(WindowId w, std::size_t max_chars) override;
  bool SetWindowPos(WindowId w, int x, int y, int width, int height) override;
  Size ScreenSize() override;
  Rect PrimaryMonitor() override;
  Rect WorkAreaAt(Point p) override;
  std::vector<Monitor> Monitors() override { return monitors_.List(); }
  std::unique_ptr<ScreenCanvas> OpenScreenCanvas() override;
  void EndScreenDrawing() override { drawings_.Canvases().EndAll(); }
  // The screen canvases open and the root ink, which our windows' presents go through.
  X11ScreenDrawings& Drawings() { return drawings_; }

 private:
  void BeginStep() override;
  void EndStep() override;

  // The reads (x11_desktop_reads.cpp). Whether a window on the path from the root to the
  // point carries WM_STATE; offers the step the climb's and the rectangle's answers that the
  // same replies tell.
  WindowId ReadWindowFromPoint(Point p);
  bool PathHasClient(const std::vector<XWindow>& path);
  WindowId ReadParent(XWindow w);
  XWindow Owner(XWindow w, XWindow transient_for);
  std::optional<Rect> ReadWindowRect(XWindow w);
  // Before anything is read from `w`: its changes from now on are counted. A window the
  // watch cannot follow makes the answer being read one that is not given again.
  void Watch(XWindow w);
  StepMemo::Stamp Now() const { return {watch_.Generation(), watch_.Dispatched()}; }
  // An answer of the step: given again where the memo may, else read and offered to it.
  template <typename Found, typename Read, typename Keep>
  auto Answer(Found found, Read read, Keep keep) -> decltype(read());

  Connection& conn_;
  Dispatcher& dispatch_;
  Overlays& overlays_;
  X11ScreenDrawings drawings_;
  X11Monitors monitors_;
  WindowReads reads_;
  int steps_ = 0;        // open steps, nested ones counted
  bool covered_ = true;  // every window read for the answer being read is watched
  WindowWatch watch_;
  StepMemo memo_;
};

}  // namespace platform::x11
