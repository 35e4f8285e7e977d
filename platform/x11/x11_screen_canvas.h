#pragma once
// Drawing straight onto the desktop. Without a compositing manager the root window is drawn
// on with an inverting GC that includes the windows above it, so drawing the same pixels a
// second time restores them. Under a compositing manager, and always under XWayland, drawing
// on the root is invisible (or leaves trails), so the same pixels are shown by click-through
// windows of our own, removed by the second, identical draw.
// What stands is the canvas's record (platform/common/standing_drawings.h). A present of one
// of our windows puts clean pixels over a drawing on the root; the window's present then has
// that part drawn once more (RectangleClipped). What other clients paint over a drawing on
// the root is repaired by the root ink, which every draw here goes through. Overlay windows
// need none of that: they lie above every window, and no present or repaint reaches them.
#include <memory>
#include <optional>

#include "gfx/draw.h"
#include "platform/common/standing_drawings.h"
#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_overlays.h"
#include "platform/x11/x11_screen_drawings.h"
#include "platform/x11/x11_session.h"

namespace platform::x11 {

class X11ScreenCanvas : public DrawingSurface {
 public:
  X11ScreenCanvas(Connection& conn, Overlays& overlays, X11ScreenDrawings& drawings);
  // Erases what still stands.
  ~X11ScreenCanvas() override;
  X11ScreenCanvas(const X11ScreenCanvas&) = delete;
  X11ScreenCanvas& operator=(const X11ScreenCanvas&) = delete;

  void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override;
  // Drawn on `window` itself rather than on the root, so the server clips it to what of the
  // window shows exactly as it clipped the present it follows.
  void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip,
                        WindowId window) override;

  // The colour of the overlay windows, chosen to stand out on most desktops.
  static constexpr gfx::Color kOverlayColor = 0xFF00FF;  // magenta

 private:
  void Paint(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override;
  std::unique_ptr<DrawingOverlay> Stand(const gfx::Pen& pen, int x1, int y1, int x2,
                                        int y2) override;
  bool Compositing();
  // Whether pixels drawn on the root are what the screen shows there.
  bool RootShows();
  DrawingPath Path();
  bool HaveShape();
  void DrawOnRoot(const gfx::Pen& pen, const gfx::SpanList& spans);
  XWindow CreateOverlay(const gfx::SpanList& spans);

  Connection& conn_;
  Overlays& own_overlays_;  // the backend's record of windows no one picks
  X11ScreenDrawings& drawings_;
  XGc invert_gc_ = nullptr;
  XGc copy_gc_ = nullptr;
  std::optional<bool> have_shape_;
  // Last: made when everything it draws through is, gone before it.
  StandingDrawings standing_;
};

}  // namespace platform::x11
