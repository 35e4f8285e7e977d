// The inverting outline on the whole screen: GDI draws it on the screen device context with
// its own Rectangle, so the pixels are exactly those GDI inverts, and a second identical
// call puts every one of them back. The device context is taken for each drawing and given
// back after it: the screen's device contexts are a shared resource of the system.
// Under Wine the screen device context is a surface of the program's own that reaches the
// screen when the program next pumps its messages; the programs draw from their handlers
// and return to the loop, so nothing here forces it.
// A window of ours that presents over a standing drawing puts clean pixels there; its
// present then has the drawing drawn again clipped to what it covered (the canvas's record,
// platform/common/standing_drawings.h).
// Where the desktop window manager composes the screen, inverting drawings are shown by
// overlay windows instead (win32_overlay.h), and nothing is inverted at all.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/common/standing_drawings.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_dwm.h"
#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_overlay.h"

namespace platform::win32 {
namespace {

int PenStyleOf(gfx::PenStyle s) {
  switch (s) {
    case gfx::PenStyle::kSolid:
      return PS_SOLID;
    case gfx::PenStyle::kDash:
      return PS_DASH;
    case gfx::PenStyle::kDot:
      return PS_DOT;
    case gfx::PenStyle::kDashDot:
      return PS_DASHDOT;
    case gfx::PenStyle::kDashDotDot:
      return PS_DASHDOTDOT;
    case gfx::PenStyle::kClear:
      return PS_NULL;
  }
  return PS_SOLID;
}

// For one scope the device context draws only inside `region` (device pixels, which are
// screen pixels on the screen device context); its own clipping comes back afterwards.
class ClipScope {
 public:
  ClipScope(HDC dc, HRGN region) : dc_(dc), saved_(CreateRectRgn(0, 0, 0, 0)) {
    had_ = saved_ ? GetClipRgn(dc_, static_cast<HRGN>(saved_.Get())) : -1;
    SelectClipRgn(dc_, region);
  }
  ~ClipScope() { SelectClipRgn(dc_, had_ == 1 ? static_cast<HRGN>(saved_.Get()) : nullptr); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  HDC dc_;
  GdiObject saved_;
  int had_ = 0;
};

// Takes from `region` (screen pixels) every visible top-level window above `hwnd`'s own:
// a present into `hwnd` does not paint there. Needed besides the system region, which some
// systems (Wine) do not cut by the windows above.
void SubtractWindowsAbove(HRGN region, HWND hwnd) {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  if (top == nullptr) top = hwnd;
  // Bounded, in case the stacking order changes under the walk and makes it circle.
  int left = 10000;
  for (HWND w = GetWindow(top, GW_HWNDPREV); w != nullptr && left-- > 0;
       w = GetWindow(w, GW_HWNDPREV)) {
    if (!IsWindowVisible(w) || IsIconic(w)) continue;
    RECT r{};
    if (!GetWindowRect(w, &r)) continue;
    GdiObject cut(CreateRectRgn(0, 0, 0, 0));
    if (!cut) continue;
    const auto cut_rgn = static_cast<HRGN>(cut.Get());
    // A shaped window covers its shape only; its region is in window coordinates.
    const int shape = GetWindowRgn(w, cut_rgn);
    if (shape == SIMPLEREGION || shape == COMPLEXREGION) {
      OffsetRgn(cut_rgn, r.left, r.top);
    } else {
      SetRectRgn(cut_rgn, r.left, r.top, r.right, r.bottom);
    }
    CombineRgn(region, region, cut_rgn, RGN_DIFF);
  }
}

// Narrows `region` (screen pixels) to what `hwnd` shows on the screen, where a present into
// the window could paint: the system region of its device context (in screen coordinates
// on every NT system), less the windows above it. False when nothing of it is left or the
// window is gone.
bool IntersectShown(HRGN region, HWND hwnd) {
  if (!IsWindowVisible(hwnd) || IsIconic(hwnd)) return false;
  GdiObject shown(CreateRectRgn(0, 0, 0, 0));
  int got = -1;
  {
    WindowDc window_dc(hwnd);
    if (!window_dc) return false;
    if (shown) {
      got = GetRandomRgn(static_cast<HDC>(window_dc.Get()), static_cast<HRGN>(shown.Get()), SYSRGN);
    }
  }
  // A system that cannot tell leaves the region to the walk below.
  if (got == 1) CombineRgn(region, region, static_cast<HRGN>(shown.Get()), RGN_AND);
  SubtractWindowsAbove(region, hwnd);
  RECT box{};
  const int kind = GetRgnBox(region, &box);
  return kind != NULLREGION && kind != ERROR;
}

// The screen device context for one drawing.
class ScreenDc {
 public:
  ScreenDc() : dc_(nullptr) {}
  HDC Get() const { return static_cast<HDC>(dc_.Get()); }

 private:
  WindowDc dc_;
};

class Win32ScreenCanvas final : public DrawingSurface {
 public:
  Win32ScreenCanvas(ScreenDrawings& drawings, std::shared_ptr<DwmQueries> dwm, OverlayPolicy policy)
      : dwm_(std::move(dwm)), policy_(policy), standing_(drawings, *this) {}
  // Erases what still stands.
  ~Win32ScreenCanvas() override { standing_.EraseAll(); }
  Win32ScreenCanvas(const Win32ScreenCanvas&) = delete;
  Win32ScreenCanvas& operator=(const Win32ScreenCanvas&) = delete;

  void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override {
    standing_.Draw(pen, x1, y1, x2, y2);
  }

  // GDI's own Rectangle under a clip region: the pixels are those the unclipped call gives,
  // dash pattern included, left out where the region does not reach.
  void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip,
                        WindowId window) override {
    if (clip.Empty()) return;
    // Under a compositor each window keeps pixels of its own, which no drawing ever reached.
    if (Composed()) return;
    GdiObject region(CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom));
    if (!region) return;
    const auto rgn = static_cast<HRGN>(region.Get());
    if (window != kNoWindow && !IntersectShown(rgn, reinterpret_cast<HWND>(window))) return;
    ScreenDc dc;
    if (dc.Get() == nullptr) return;
    ClipScope scope(dc.Get(), rgn);
    Draw(dc.Get(), pen, x1, y1, x2, y2);
  }

 private:
  void Paint(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override {
    ScreenDc dc;
    Draw(dc.Get(), pen, x1, y1, x2, y2);
  }

  std::unique_ptr<DrawingOverlay> Stand(const gfx::Pen& pen, int x1, int y1, int x2,
                                        int y2) override {
    if (!Composed()) {
      Paint(pen, x1, y1, x2, y2);
      return nullptr;
    }
    gfx::SpanList spans = gfx::RectangleFrameSpans(pen, x1, y1, x2, y2);
    if (spans.empty()) return nullptr;
    return std::make_unique<SpanOverlay>(std::move(spans), pen.width);
  }

  bool Composed() const { return policy_ == OverlayPolicy::kAlways || dwm_->CompositionEnabled(); }

  static void Draw(HDC dc, const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
    if (dc == nullptr) return;
    // Dash styles hold for one-pixel pens only; Windows draws wider styled pens solid, and
    // saying so here makes every GDI (Wine's dashes them) give the same solid band.
    const int width = pen.width < 1 ? 1 : pen.width;
    const int style =
        width > 1 && pen.style != gfx::PenStyle::kClear ? PS_SOLID : PenStyleOf(pen.style);
    GdiObject gdi_pen(CreatePen(style, width, static_cast<COLORREF>(pen.color & 0xFFFFFF)));
    if (!gdi_pen) return;
    Selection pen_in(dc, gdi_pen.Get());
    Selection brush_in(dc, GetStockObject(HOLLOW_BRUSH));
    // A transparent background leaves the gaps of a dashed line alone; in the opaque mode
    // they would be drawn through the same inverting mix and the line would come out solid.
    const int old_mode = SetBkMode(dc, TRANSPARENT);
    const int old_rop = SetROP2(dc, pen.mode == gfx::PenMode::kNot ? R2_NOT : R2_COPYPEN);
    ::Rectangle(dc, x1, y1, x2, y2);
    SetROP2(dc, old_rop);
    SetBkMode(dc, old_mode);
    GdiFlush();
  }

  std::shared_ptr<DwmQueries> dwm_;
  OverlayPolicy policy_;
  // Last: made when everything it draws through is, gone before it.
  StandingDrawings standing_;
};

}  // namespace

std::unique_ptr<ScreenCanvas> MakeScreenCanvas(ScreenDrawings& drawings,
                                               std::shared_ptr<DwmQueries> dwm,
                                               OverlayPolicy overlays) {
  return std::make_unique<Win32ScreenCanvas>(drawings, std::move(dwm), overlays);
}

}  // namespace platform::win32
