#pragma once
// Drawing straight onto the desktop. Without a compositing manager the root window is drawn
// on with an inverting GC that includes the windows above it, so drawing the same pixels a
// second time restores them. Under a compositing manager drawing on the root is invisible
// (or leaves trails), so the same pixels are shown by click-through windows of our own,
// removed by the second, identical draw.
#include <X11/Xlib.h>

#include <vector>

#include "gfx/draw.h"
#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"

namespace platform::x11 {

class X11ScreenCanvas : public ScreenCanvas {
 public:
  explicit X11ScreenCanvas(Connection& conn);
  ~X11ScreenCanvas() override;
  X11ScreenCanvas(const X11ScreenCanvas&) = delete;
  X11ScreenCanvas& operator=(const X11ScreenCanvas&) = delete;

  void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override;

  // The colour of the overlay windows, chosen to stand out on most desktops.
  static constexpr gfx::Color kOverlayColor = 0xFF00FF;  // magenta

 private:
  struct Overlay {
    gfx::SpanList spans;
    Window window = 0;
  };
  bool Compositing();
  std::vector<XRectangle> ClippedRects(const gfx::SpanList& spans, int dx, int dy);
  void DrawOnRoot(const gfx::Pen& pen, const gfx::SpanList& spans);
  Window CreateOverlay(const gfx::SpanList& spans);

  Connection& conn_;
  GC invert_gc_ = nullptr;
  GC copy_gc_ = nullptr;
  bool have_shape_ = false;
  std::vector<Overlay> overlays_;
};

}  // namespace platform::x11
