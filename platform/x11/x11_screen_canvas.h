#pragma once
// Drawing straight onto the desktop. Without a compositing manager the root window is drawn
// on with an inverting GC that includes the windows above it, so drawing the same pixels a
// second time restores them. Under a compositing manager drawing on the root is invisible
// (or leaves trails), so the same pixels are shown by click-through windows of our own,
// removed by the second, identical draw.
// A present of one of our windows puts clean pixels over a drawing on the root; the toolkit
// then has that part drawn once more (RectangleClipped). What other clients paint over a
// drawing on the root is repaired by the connection's RootInk, which every draw here goes
// through. Overlay windows need none of that: they lie above every window, and no present
// or repaint reaches them.
#include <optional>
#include <vector>

#include "gfx/draw.h"
#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_ids.h"
#include "platform/x11/x11_overlays.h"

namespace platform::x11 {

class X11ScreenCanvas : public ScreenCanvas {
 public:
  X11ScreenCanvas(Connection& conn, Overlays& overlays);
  ~X11ScreenCanvas() override;
  X11ScreenCanvas(const X11ScreenCanvas&) = delete;
  X11ScreenCanvas& operator=(const X11ScreenCanvas&) = delete;

  void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override;
  // Drawn on `window` itself rather than on the root, so the server clips it to what of the
  // window shows exactly as it clipped the present it follows. A drawing an overlay window
  // shows needs nothing: the overlay lies above our windows and no present reaches it.
  void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip,
                        WindowId window) override;

  // The colour of the overlay windows, chosen to stand out on most desktops.
  static constexpr gfx::Color kOverlayColor = 0xFF00FF;  // magenta

 private:
  struct Overlay {
    gfx::SpanList spans;
    XWindow window = 0;
  };
  bool Compositing();
  bool HaveShape();
  void DrawOnRoot(const gfx::Pen& pen, const gfx::SpanList& spans);
  XWindow CreateOverlay(const gfx::SpanList& spans);

  Connection& conn_;
  Overlays& own_overlays_;  // the backend's record of windows no one picks
  XGc invert_gc_ = nullptr;
  XGc copy_gc_ = nullptr;
  std::optional<bool> have_shape_;
  std::vector<Overlay> overlays_;
};

}  // namespace platform::x11
