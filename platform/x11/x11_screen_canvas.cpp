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

// A drawing shown by a window of ours, gone with it.
class OverlayWindow final : public DrawingOverlay {
 public:
  OverlayWindow(Connection& conn, Overlays& overlays, Window window)
      : conn_(conn), overlays_(overlays), window_(window) {}
  ~OverlayWindow() override {
    overlays_.Remove(window_);
    XDestroyWindow(conn_.dpy(), window_);
    XFlush(conn_.dpy());
  }
  OverlayWindow(const OverlayWindow&) = delete;
  OverlayWindow& operator=(const OverlayWindow&) = delete;

 private:
  Connection& conn_;
  Overlays& overlays_;
  Window window_;
};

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

X11ScreenCanvas::X11ScreenCanvas(Connection& conn, Overlays& overlays, X11ScreenDrawings& drawings)
    : conn_(conn),
      own_overlays_(overlays),
      drawings_(drawings),
      standing_(drawings.Canvases(), *this) {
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
  standing_.EraseAll();
  XFreeGC(conn_.dpy(), invert_gc_);
  XFreeGC(conn_.dpy(), copy_gc_);
  XFlush(conn_.dpy());
}

bool X11ScreenCanvas::Compositing() {
  return XGetSelectionOwner(conn_.dpy(), conn_.atoms().net_wm_cm_s) != None;
}

bool X11ScreenCanvas::RootShows() {
  // Under XWayland the root is never what the screen shows, whoever composites: no need to ask.
  return drawings_.Reach() == DesktopReach::kWhole && !Compositing();
}

DrawingPath X11ScreenCanvas::Path() {
  // Each question asked only where its answer decides.
  if (!HaveShape()) return DrawingPath::kRoot;
  const DesktopReach reach = drawings_.Reach();
  const bool compositing = reach == DesktopReach::kWhole && Compositing();
  return ChooseDrawingPath(reach, compositing, /*have_shape=*/true);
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
  RootInk& ink = drawings_.Ink();
  RootInk::Bracket draw(ink, RootInk::Purpose::kInk);
  ink.Toggle(InkRects(rects));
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
  standing_.Draw(pen, x1, y1, x2, y2);
}

void X11ScreenCanvas::Paint(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
  const gfx::SpanList spans = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2);
  if (spans.empty()) return;
  DrawOnRoot(pen, spans);
  XFlush(conn_.dpy());
}

std::unique_ptr<DrawingOverlay> X11ScreenCanvas::Stand(const gfx::Pen& pen, int x1, int y1, int x2,
                                                       int y2) {
  const gfx::SpanList spans = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2);
  if (spans.empty()) return nullptr;
  if (Path() == DrawingPath::kOverlay) {
    const Window w = CreateOverlay(spans);
    XFlush(conn_.dpy());
    return w ? std::make_unique<OverlayWindow>(conn_, own_overlays_, w) : nullptr;
  }
  DrawOnRoot(pen, spans);
  XFlush(conn_.dpy());
  return nullptr;
}

void X11ScreenCanvas::RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2,
                                       const Rect& clip, WindowId window) {
  gfx::SpanList spans = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2, clip);
  if (spans.empty()) return;
  // Under a compositing manager (or XWayland) each window keeps pixels of its own, which no
  // drawing on the root ever reached: inverting them would put the drawing where it never
  // showed.
  if (!RootShows()) return;
  // The drawings stand again here: what the screen shows now is what they left.
  RootInk& ink = drawings_.Ink();
  RootInk::Bracket draw(ink, RootInk::Purpose::kOverInk);
  const std::vector<XRectangle> on_screen = ClippedRects(conn_, spans, 0, 0);
  if (window == kNoWindow) {
    Fill(conn_, invert_gc_, copy_gc_, conn_.root(), pen, on_screen);
    ink.Refresh(InkRects(on_screen));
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
  ink.Refresh(InkRects(on_screen));
  XFlush(conn_.dpy());
}

}  // namespace platform::x11
