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
// caption, each several round trips. While the pointer stands still and nothing it rests on
// changes, the next step gives the same answers again from the last (x11_step_memo.h), told
// of every change by the events of the windows it read (x11_window_watch.h).
#include <optional>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_overlays.h"
#include "platform/x11/x11_step_memo.h"
#include "platform/x11/x11_window_watch.h"

namespace platform::x11 {
namespace internal {
// Deeper than any real window tree; stops a walk on a tree that changes under it.
inline constexpr int kMaxDepth = 64;
}  // namespace internal

class X11Desktop : public Desktop {
 public:
  // How the answers are read: each request waiting for its reply before the next, and
  // nothing given again (to compare the two in a benchmark and in tests); or the requests
  // that do not depend on each other sent together, and a step held still answered again.
  enum class Reads { kOneByOne, kBatchedAndReplayed };
  X11Desktop(Connection& conn, Dispatcher& dispatch, Overlays& overlays,
             Reads reads = Reads::kBatchedAndReplayed);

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
    XWindow parent = 0;
    std::vector<XWindow> children;  // bottom to top
  };
  std::optional<Tree> QueryTree(XWindow w);
  struct WindowAttributes;  // XWindowAttributes, completed where Xlib is included
  std::optional<WindowAttributes> Attributes(XWindow w);
  bool HasWmState(XWindow w);
  // A window the window manager treats as top-level: marked with WM_STATE, or a child of the
  // root (no window manager, or an override-redirect window).
  bool IsTopLevel(XWindow w, XWindow parent);
  // The child of the root that holds `w` (its frame), `w` itself for a child of the root.
  XWindow RootChildOf(XWindow w);
  // The client window somewhere below a frame, 0 when there is none.
  XWindow FindClient(XWindow frame);
  bool ContainsInShape(XWindow w, int x, int y);
  // The topmost child of `parent` at (x, y) (relative to `parent`) that is not ours.
  XWindow ScanForChild(XWindow parent, int x, int y);
  XWindow Owner(XWindow w);
  WindowId ReadWindowFromPoint(Point p);
  WindowId ReadParent(XWindow w);
  std::optional<Rect> ReadWindowRect(XWindow w);
  // The same answers with the independent requests sent together (x11_desktop_batched.cpp).
  // Whether a window on the path from the root to the point carries WM_STATE; offers the
  // step the climb's and the rectangle's answers that the same replies tell.
  bool PathHasClient(const std::vector<XWindow>& path);
  WindowId ReadParentBatched(XWindow w);
  XWindow OwnerBatched(XWindow w, XWindow owner);
  std::optional<Rect> ReadWindowRectBatched(XWindow w);
  std::string ReadCaption(XWindow w, std::size_t max_chars);
  // Before anything is read from `w`: its changes from now on are counted. A window the
  // watch cannot follow makes the answer being read one that is not given again.
  void Watch(XWindow w);
  StepMemo::Stamp Now() const { return {watch_.Generation(), watch_.Dispatched()}; }

  Connection& conn_;
  Dispatcher& dispatch_;
  Overlays& overlays_;
  bool HaveShape();

  std::optional<bool> have_shape_;
  bool replay_ = true;
  bool covered_ = true;  // every window read for the answer being read is watched
  WindowWatch watch_;
  StepMemo memo_;
};

}  // namespace platform::x11
