// The inverting outline on the whole screen: GDI draws it on the screen device context with
// its own Rectangle, so the pixels are exactly those GDI inverts, and a second identical
// call puts every one of them back.
// Under Wine the screen device context is a surface of the program's own that reaches the
// screen when the program next pumps its messages; the programs draw from their handlers
// and return to the loop, so nothing here forces it.
// A window of ours that presents over a standing drawing puts clean pixels there; the
// toolkit then has the drawing drawn again clipped to what that present covered.
#include <windows.h>

#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_gdi.h"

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
  HDC window_dc = GetDC(hwnd);
  if (window_dc == nullptr) return false;
  GdiObject shown(CreateRectRgn(0, 0, 0, 0));
  const int got = shown ? GetRandomRgn(window_dc, static_cast<HRGN>(shown.Get()), SYSRGN) : -1;
  ReleaseDC(hwnd, window_dc);
  // A system that cannot tell leaves the region to the walk below.
  if (got == 1) CombineRgn(region, region, static_cast<HRGN>(shown.Get()), RGN_AND);
  SubtractWindowsAbove(region, hwnd);
  RECT box{};
  const int kind = GetRgnBox(region, &box);
  return kind != NULLREGION && kind != ERROR;
}

class Win32ScreenCanvas final : public ScreenCanvas {
 public:
  Win32ScreenCanvas() : dc_(GetDC(nullptr)) {}
  ~Win32ScreenCanvas() override {
    if (dc_ != nullptr) ReleaseDC(nullptr, dc_);
  }
  Win32ScreenCanvas(const Win32ScreenCanvas&) = delete;
  Win32ScreenCanvas& operator=(const Win32ScreenCanvas&) = delete;

  void Rectangle(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override {
    Draw(pen, x1, y1, x2, y2);
  }

  // GDI's own Rectangle under a clip region: the pixels are those the unclipped call gives,
  // dash pattern included, left out where the region does not reach.
  void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip,
                        WindowId window) override {
    if (dc_ == nullptr || clip.Empty()) return;
    GdiObject region(CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom));
    if (!region) return;
    const auto rgn = static_cast<HRGN>(region.Get());
    if (window != kNoWindow && !IntersectShown(rgn, reinterpret_cast<HWND>(window))) return;
    ClipScope scope(dc_, rgn);
    Draw(pen, x1, y1, x2, y2);
  }

 private:
  void Draw(const gfx::Pen& pen, int x1, int y1, int x2, int y2) {
    if (dc_ == nullptr) return;
    // Dash styles hold for one-pixel pens only; Windows draws wider styled pens solid, and
    // saying so here makes every GDI (Wine's dashes them) give the same solid band.
    const int width = pen.width < 1 ? 1 : pen.width;
    const int style =
        width > 1 && pen.style != gfx::PenStyle::kClear ? PS_SOLID : PenStyleOf(pen.style);
    GdiObject gdi_pen(CreatePen(style, width, static_cast<COLORREF>(pen.color & 0xFFFFFF)));
    if (!gdi_pen) return;
    Selection pen_in(dc_, gdi_pen.Get());
    Selection brush_in(dc_, GetStockObject(HOLLOW_BRUSH));
    // A transparent background leaves the gaps of a dashed line alone; in the opaque mode
    // they would be drawn through the same inverting mix and the line would come out solid.
    const int old_mode = SetBkMode(dc_, TRANSPARENT);
    const int old_rop = SetROP2(dc_, pen.mode == gfx::PenMode::kNot ? R2_NOT : R2_COPYPEN);
    ::Rectangle(dc_, x1, y1, x2, y2);
    SetROP2(dc_, old_rop);
    SetBkMode(dc_, old_mode);
    GdiFlush();
  }

  HDC dc_;
};

}  // namespace

std::unique_ptr<ScreenCanvas> MakeScreenCanvas() {
  return std::make_unique<Win32ScreenCanvas>();
}

}  // namespace platform::win32
