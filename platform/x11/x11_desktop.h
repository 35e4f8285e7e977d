#pragma once
// Other programs' windows as the picking and resizing code sees them.
//
// What a WindowId denotes here: for a top-level window, the CLIENT window (the one the
// window manager marked with WM_STATE), never the frame the window manager put around it;
// windows below a client are themselves. A point over a frame's decoration gives the client
// inside it. The outer rectangle of a client is that of the frame (the child of the root
// holding it), as `xwininfo -frame` shows it.
#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"

namespace platform::x11 {

class X11Desktop : public Desktop {
 public:
  explicit X11Desktop(Connection& conn);

  Point CursorPos() override;
  WindowId WindowFromPoint(Point p) override;
  WindowId Parent(WindowId w) override;
  std::optional<Rect> WindowRect(WindowId w) override;
  std::string WindowCaption(WindowId w, std::size_t max_chars) override;
  bool SetWindowPos(WindowId w, int x, int y, int width, int height) override;
  Size ScreenSize() override;
  Rect PrimaryMonitor() override;
  // The X screen is taken as one monitor, as for centring.
  Rect WorkAreaAt(Point) override { return PrimaryMonitor(); }
  std::unique_ptr<ScreenCanvas> OpenScreenCanvas() override;

 private:
  struct Tree {
    Window parent = 0;
    std::vector<Window> children;  // bottom to top
  };
  std::optional<Tree> QueryTree(Window w);
  std::optional<XWindowAttributes> Attributes(Window w);
  bool HasWmState(Window w);
  // A window the window manager treats as top-level: marked with WM_STATE, or a child of the
  // root (no window manager, or an override-redirect window).
  bool IsTopLevel(Window w, Window parent);
  // The child of the root that holds `w` (its frame), `w` itself for a child of the root.
  Window RootChildOf(Window w);
  // The client window somewhere below a frame, 0 when there is none.
  Window FindClient(Window frame);
  bool ContainsInShape(Window w, int x, int y);
  // The topmost child of `parent` at (x, y) (relative to `parent`) that is not ours.
  Window ScanForChild(Window parent, int x, int y);
  Window Owner(Window w);

  Connection& conn_;
  bool have_shape_ = false;
};

}  // namespace platform::x11
