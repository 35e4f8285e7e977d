#include "platform/win32/win32_overlay.h"

#include <windows.h>

#include <algorithm>
#include <climits>

#include "platform/win32/win32_backend.h"

namespace platform::win32 {
namespace {

LRESULT CALLBACK OverlayProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd, &r);
      HDC dc = reinterpret_cast<HDC>(wp);
      // The colour is 0x00BBGGRR, as a COLORREF is.
      const COLORREF old = SetDCBrushColor(dc, static_cast<COLORREF>(kOverlayColor));
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
      SetDCBrushColor(dc, old);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);  // the erase above has painted everything
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

void RegisterOverlayClass() {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(instance, kOverlayClass, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = &OverlayProc;
  wc.hInstance = instance;
  wc.lpszClassName = kOverlayClass;
  RegisterClassExW(&wc);
}

RECT Bounds(const gfx::SpanList& spans) {
  RECT b{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const gfx::Span& s : spans) {
    b.left = std::min(b.left, static_cast<LONG>(s.x0));
    b.right = std::max(b.right, static_cast<LONG>(s.x1));
    b.top = std::min(b.top, static_cast<LONG>(s.y));
    b.bottom = std::max(b.bottom, static_cast<LONG>(s.y + 1));
  }
  return b;
}

// The spans as a region in the coordinates of a window at (dx, dy).
HRGN RegionOf(const gfx::SpanList& spans, int dx, int dy) {
  std::vector<unsigned char> data(sizeof(RGNDATAHEADER) + spans.size() * sizeof(RECT));
  auto* header = reinterpret_cast<RGNDATAHEADER*>(data.data());
  header->dwSize = sizeof(RGNDATAHEADER);
  header->iType = RDH_RECTANGLES;
  header->nCount = static_cast<DWORD>(spans.size());
  auto* rects = reinterpret_cast<RECT*>(data.data() + sizeof(RGNDATAHEADER));
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const gfx::Span& s = spans[i];
    rects[i] = RECT{s.x0 - dx, s.y - dy, s.x1 - dx, s.y + 1 - dy};
  }
  header->rcBound = Bounds(spans);
  OffsetRect(&header->rcBound, -dx, -dy);
  return ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                         reinterpret_cast<const RGNDATA*>(data.data()));
}

HWND ShowStrip(const gfx::SpanList& spans) {
  const RECT b = Bounds(spans);
  constexpr DWORD kExStyle =
      WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST;
  HWND hwnd =
      CreateWindowExW(kExStyle, kOverlayClass, L"", WS_POPUP, b.left, b.top, b.right - b.left,
                      b.bottom - b.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (hwnd == nullptr) return nullptr;
  SetLayeredWindowAttributes(hwnd, 0, 255, LWA_ALPHA);
  // The system owns the region from here on.
  if (HRGN shape = RegionOf(spans, b.left, b.top)) SetWindowRgn(hwnd, shape, FALSE);
  SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  UpdateWindow(hwnd);
  return hwnd;
}

// The virtual screen: every monitor, left of and above the primary one too.
Rect VirtualScreen() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return Rect::FromSize(left, top, GetSystemMetrics(SM_CXVIRTUALSCREEN),
                        GetSystemMetrics(SM_CYVIRTUALSCREEN));
}

}  // namespace

gfx::SpanList SpansWithin(gfx::SpanList spans, const Rect& screen) {
  gfx::SpanList out;
  out.reserve(spans.size());
  for (gfx::Span s : spans) {
    if (s.y < screen.top || s.y >= screen.bottom) continue;
    s.x0 = std::max(s.x0, screen.left);
    s.x1 = std::min(s.x1, screen.right);
    if (s.x0 < s.x1) out.push_back(s);
  }
  return out;
}

std::vector<gfx::SpanList> FrameStrips(const gfx::SpanList& spans, int thickness) {
  if (spans.empty()) return {};
  const RECT b = Bounds(spans);
  const int t = std::max(thickness, 1);
  const int middle = static_cast<int>((static_cast<long long>(b.left) + b.right) / 2);
  gfx::SpanList top, bottom, left, right;
  for (const gfx::Span& s : spans) {
    if (s.y < b.top + t) {
      top.push_back(s);
    } else if (s.y >= b.bottom - t) {
      bottom.push_back(s);
    } else if (s.x0 < middle) {
      left.push_back(s);
    } else {
      right.push_back(s);
    }
  }
  std::vector<gfx::SpanList> strips;
  for (gfx::SpanList* s : {&top, &left, &right, &bottom}) {
    if (!s->empty()) strips.push_back(std::move(*s));
  }
  return strips;
}

SpanOverlay::SpanOverlay(gfx::SpanList spans, int thickness) : spans_(std::move(spans)) {
  RegisterOverlayClass();
  // Only the grouping into windows depends on the thickness; every span is shown either way.
  for (const gfx::SpanList& strip : FrameStrips(SpansWithin(spans_, VirtualScreen()), thickness)) {
    if (HWND hwnd = ShowStrip(strip)) windows_.push_back(hwnd);
  }
}

SpanOverlay::~SpanOverlay() {
  for (void* w : windows_) DestroyWindow(static_cast<HWND>(w));
}

std::vector<WindowId> SpanOverlay::Windows() const {
  std::vector<WindowId> out;
  for (void* w : windows_) out.push_back(reinterpret_cast<WindowId>(w));
  return out;
}

}  // namespace platform::win32
