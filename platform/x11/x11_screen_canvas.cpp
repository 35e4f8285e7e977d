#include "platform/x11/x11_screen_canvas.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <climits>

#include "platform/x11/x11_pixels.h"
#include "platform/x11/x11_root_ink.h"

namespace platform::x11 {

namespace {

std::vector<XRectangle> ClippedRects(const Connection& conn, const gfx::SpanList& spans, int dx,
                                     int dy) {
  // Clipped to the screen first: X rectangles hold 16-bit coordinates.
  int sw = DisplayWidth(conn.dpy(), conn.screen());
  int sh = DisplayHeight(conn.dpy(), conn.screen());
  std::vector<XRectangle> rects;
  rects.reserve(spans.size());
  for (const gfx::Span& s : spans) {
    if (s.y < 0 || s.y >= sh) continue;
    int x0 = std::max(s.x0, 0), x1 = std::min(s.x1, sw);
    if (x0 >= x1) continue;
    rects.push_back({static_cast<short>(x0 - dx), static_cast<short>(s.y - dy),
                     static_cast<unsigned short>(x1 - x0), 1});
  }
  return rects;
}

// The same rectangles for the record of standing drawings.
std::vector<InkRect> InkRects(const std::vector<XRectangle>& rects) {
  std::vector<InkRect> out;
  out.reserve(rects.size());
  for (const XRectangle& r : rects) out.push_back({r.x, r.y, r.width, r.height});
  return out;
}

// Inverting through `invert_gc`, or in the pen's colour through `copy_gc`.
void Fill(const Connection& conn, GC invert_gc, GC copy_gc, Drawable target, const gfx::Pen& pen,
          std::vector<XRectangle> rects) {
  if (rects.empty()) return;
  GC gc = invert_gc;
  if (pen.mode == gfx::PenMode::kCopy) {
    const Visual* v = DefaultVisual(conn.dpy(), conn.screen());
    XSetForeground(conn.dpy(), copy_gc,
                   PixelFormat(v->red_mask, v->green_mask, v->blue_mask).ToVisual(pen.color));
    gc = copy_gc;
  }
  // XFillRectangles splits long lists into requests of its own.
  XFillRectangles(conn.dpy(), target, gc, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace

X11ScreenCanvas::X11ScreenCanvas(Connection& conn, Overlays& overlays)
    : conn_(conn), own_overlays_(overlays) {
  Display* dpy = conn_.dpy();
  XGCValues v{};
  v.function = GXinvert;
  v.subwindow_mode = IncludeInferiors;  // over every window, not under them
  v.graphics_exposures = False;
  v.plane_mask = AllPlanes;
  unsigned long mask = GCFunction | GCSubwindowMode | GCGraphicsExposures | GCPlaneMask;
  invert_gc_ = XCreateGC(dpy, conn_.root(), mask, &v);
  v.function = GXcopy;
  copy_gc_ = XCreateGC(dpy, conn_.root(), mask, &v);
}

bool X11ScreenCanvas::HaveShape() {
  // Asked at the first drawing, not when a program opens the screen at its start.
  if (!have_shape_) {
    int event_base = 0, error_base = 0;
    have_shape_ = XShapeQueryExtension(conn_.dpy(), &event_base, &error_base);
  }
  return *have_shape_;
}

X11ScreenCanvas::~X11ScreenCanvas() {
  for (const Overlay& o : overlays_) {
    own_overlays_.Remove(o.window);
    XDestroyWindow(conn_.dpy(), o.window);
  }
  XFreeGC(conn_.dpy(), invert_gc_);
  XFreeGC(conn_.dpy(), copy_gc_);
  XFlush(conn_.dpy());
}

bool X11ScreenCanvas::Compositing() {
  return XGetSelectionOwner(conn_.dpy(), conn_.atoms().net_wm_cm_s) != None;
}

void X11ScreenCanvas::DrawOnRoot(const gfx::Pen& pen, const gfx::SpanList& spans) {
  std::vector<XRectangle> rects = ClippedRects(conn_, spans, 0, 0);
  if (rects.empty()) return;
  if (pen.mode != gfx::PenMode::kNot) {
    // A copying pen has no second draw that undoes it: to the drawings standing under it,
    // it is a repaint like any other client's.
    Fill(conn_, invert_gc_, copy_gc_, conn_.root(), pen, std::move(rects));
    return;
  }
  RootInk::Bracket draw(conn_.Ink(), RootInk::Purpose::kInk);
  conn_.Ink().Toggle(InkRects(rects));
  Fill(conn_, invert_gc_, copy_gc_, conn_.root(), pen, std::move(rects));
}

Window X11ScreenCanvas::CreateOverlay(const gfx::SpanList& spans) {
  Display* dpy = conn_.dpy();
  std::vector<XRectangle> on_screen = ClippedRects(conn_, spans, 0, 0);
  if (on_screen.empty()) return 0;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const XRectangle& r : on_screen) {
    left = std::min<int>(left, r.x);
    top = std::min<int>(top, r.y);
    right = std::max<int>(right, r.x + r.width);
    bottom = std::max<int>(bottom, r.y + r.height);
  }
  const Visual* v = DefaultVisual(conn_.dpy(), conn_.screen());
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel =
      PixelFormat(v->red_mask, v->green_mask, v->blue_mask).ToVisual(kOverlayColor);
  a.save_under = True;
  Window w = XCreateWindow(dpy, conn_.root(), left, top, static_cast<unsigned>(right - left),
                           static_cast<unsigned>(bottom - top), 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWBackPixel | CWSaveUnder, &a);
  own_overlays_.Add(w);
  // A drag icon is what compositing managers leave without shadow or fade.
  Atom type = conn_.atoms().net_wm_window_type_dnd;
  XChangeProperty(dpy, w, conn_.atoms().net_wm_window_type, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&type), 1);
  std::vector<XRectangle> local = ClippedRects(conn_, spans, left, top);
  XShapeCombineRectangles(dpy, w, ShapeBounding, 0, 0, local.data(), static_cast<int>(local.size()),
                          ShapeSet, YXBanded);
  // Click-through: the pointer goes to whatever lies below.
  XShapeCombineRectangles(dpy, w, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  XMapRaised(dpy, w);
  return w;
}

void X11ScreenCanvas::Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  gfx::SpanList spans = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2);
  if (spans.empty()) return;
  // A draw of exactly the pixels an overlay shows is the erasing draw, whatever the
  // compositing state is now.
  auto it = std::find_if(overlays_.begin(), overlays_.end(),
                         [&](const Overlay& o) { return o.spans == spans; });
  if (it != overlays_.end()) {
    own_overlays_.Remove(it->window);
    XDestroyWindow(conn_.dpy(), it->window);
    overlays_.erase(it);
  } else if (pen.mode == gfx::PenMode::kNot && HaveShape() && Compositing()) {
    if (Window w = CreateOverlay(spans)) overlays_.push_back({std::move(spans), w});
  } else {
    DrawOnRoot(pen, spans);
  }
  XFlush(conn_.dpy());
}

void X11ScreenCanvas::RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2,
                                       const Rect& clip, WindowId window) {
  gfx::SpanList spans = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2, clip);
  if (spans.empty()) return;
  if (!overlays_.empty()) {
    const gfx::SpanList whole = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2);
    if (std::any_of(overlays_.begin(), overlays_.end(),
                    [&](const Overlay& o) { return o.spans == whole; })) {
      return;
    }
  }
  // Under a compositing manager each window keeps pixels of its own, which no drawing on the
  // root ever reached: inverting them would put the drawing where it never showed.
  if (Compositing()) return;
  // The drawings stand again here: what the screen shows now is what they left.
  RootInk::Bracket draw(conn_.Ink(), RootInk::Purpose::kOverInk);
  const std::vector<XRectangle> on_screen = ClippedRects(conn_, spans, 0, 0);
  if (window == kNoWindow) {
    Fill(conn_, invert_gc_, copy_gc_, conn_.root(), pen, on_screen);
    conn_.Ink().Refresh(InkRects(on_screen));
    XFlush(conn_.dpy());
    return;
  }
  // Where the window's client area starts now, asked of the server: the place the present
  // just went to, whatever configure events are still on their way to us.
  const auto target = static_cast<Window>(window);
  int ox = 0, oy = 0;
  Window child = 0;
  // False too when the window is gone (the error goes to the connection's handler).
  if (!XTranslateCoordinates(conn_.dpy(), target, conn_.root(), 0, 0, &ox, &oy, &child)) return;
  // Screen-clipped first (16-bit request coordinates), then into the window's coordinates.
  Fill(conn_, invert_gc_, copy_gc_, target, pen, ClippedRects(conn_, spans, ox, oy));
  conn_.Ink().Refresh(InkRects(on_screen));
  XFlush(conn_.dpy());
}

}  // namespace platform::x11
