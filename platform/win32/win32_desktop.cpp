// Other programs' windows. Where a desktop window manager draws invisible resize borders
// around windows, their rectangles are given as the visible frame, so an outline drawn from
// them lies on the frame a person sees.
#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/common/saturated.h"
#include "platform/common/standing_drawings.h"
#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_dwm.h"
#include "platform/win32/win32_monitors.h"

namespace platform::win32 {

namespace {

HWND ToHwnd(WindowId w) {
  return reinterpret_cast<HWND>(w);
}
WindowId ToId(HWND h) {
  return reinterpret_cast<WindowId>(h);
}

bool IsOurWindowOfClass(HWND hwnd, const wchar_t* cls) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != GetCurrentProcessId()) return false;
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return std::wstring_view(name) == cls;
}

// The deepest visible child of `top` under the screen point.
HWND DeepestChild(HWND top, POINT screen) {
  HWND hwnd = top;
  for (int depth = 0; depth < 64; ++depth) {
    POINT client = screen;
    ScreenToClient(hwnd, &client);
    HWND child = ChildWindowFromPointEx(hwnd, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (child == nullptr || child == hwnd) break;
    hwnd = child;
  }
  return hwnd;
}

class Win32Desktop final : public DesktopService {
 public:
  Win32Desktop(std::shared_ptr<DwmQueries> dwm, OverlayPolicy overlays)
      : dwm_(std::move(dwm)), overlays_(overlays) {}

  // Nothing is kept between steps: each answer costs one call, not a round trip.
  void BeginStep() override {}
  void EndStep() override {}

  Point CursorPos() override {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
  }

  WindowId WindowFromPoint(Point p) override {
    const POINT pt{p.x, p.y};
    HWND hit = ::WindowFromPoint(pt);
    if (hit == nullptr) return kNoWindow;
    HWND root = GetAncestor(hit, GA_ROOT);
    if (root == nullptr || !PassedOver(root)) return ToId(hit);
    // A menu, hint or outline of ours, or a window the user does not see, is in the way:
    // look at what lies below it in the Z order.
    for (HWND w = GetWindow(root, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (!IsWindowVisible(w) || PassedOver(w) || ClickThrough(w)) continue;
      RECT r{};
      if (!GetWindowRect(w, &r) || !PtInRect(&r, pt)) continue;
      return ToId(DeepestChild(w, pt));
    }
    return kNoWindow;
  }

  // The climb is GetParent's: a child leads to its parent, and a top-level window to its
  // owner only when it has the pop-up style; an owned overlapped window is the top of its
  // own chain. The climb also never goes into an owner the user does not see: many programs
  // (ours among them) own their forms by a hidden application window, which would be
  // outlined as "0 x 0" and shown by OK. So the climb stops at the last visible window.
  WindowId Parent(WindowId w) override {
    HWND hwnd = ToHwnd(w);
    if (!IsWindow(hwnd)) return kNoWindow;
    const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    if ((style & WS_CHILD) != 0) return ToId(GetAncestor(hwnd, GA_PARENT));
    if ((style & WS_POPUP) == 0) return kNoWindow;
    HWND owner = GetWindow(hwnd, GW_OWNER);
    if (owner == nullptr || !SeenByTheUser(owner)) return kNoWindow;
    return ToId(owner);
  }

  std::optional<Rect> WindowRect(WindowId w) override {
    HWND hwnd = ToHwnd(w);
    RECT r{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) return std::nullopt;
    const Rect outer{r.left, r.top, r.right, r.bottom};
    return VisibleFrame(outer, dwm_->ExtendedFrameBounds(w)).value_or(outer);
  }

  std::string WindowCaption(WindowId w, std::size_t max_chars) override {
    HWND hwnd = ToHwnd(w);
    if (max_chars == 0 || !IsWindow(hwnd)) return {};
    // A pair of surrogates per character at most, plus the terminating zero; the cap keeps
    // a huge request from allocating gigabytes.
    const std::size_t units = std::min<std::size_t>(max_chars, 1 << 20) * 2 + 1;
    std::wstring buf(units, L'\0');
    const int n = GetWindowTextW(hwnd, buf.data(), static_cast<int>(units));
    if (n <= 0) return {};
    buf.resize(static_cast<std::size_t>(n));
    return Utf16ToUtf8(CutToChars(buf, max_chars));
  }

  bool SetWindowPos(WindowId w, int x, int y, int width, int height) override {
    HWND hwnd = ToHwnd(w);
    RECT r{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) return false;
    // A maximised window keeps (or takes back) its zoomed size, so it leaves that state
    // first: without being activated, and without waiting for a target that does not answer.
    // The window's thread runs the requests in the order they were made.
    if (IsZoomed(hwnd)) ShowWindowAsync(hwnd, SW_SHOWNOACTIVATE);
    // The caller speaks of the visible frame; the invisible borders go back around it.
    const Rect outer{r.left, r.top, r.right, r.bottom};
    Rect target{x, y, SaturatedInt(std::int64_t{x} + width),
                SaturatedInt(std::int64_t{y} + height)};
    if (auto visible = VisibleFrame(outer, dwm_->ExtendedFrameBounds(w))) {
      target = OuterForVisible(target, outer, *visible);
    }
    // SetWindowPos waits until the window's own thread has handled the change: a window of
    // a program that hangs would hang us with it. Posted instead, the call returns at once.
    UINT flags = SWP_SHOWWINDOW;
    if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
      flags |= SWP_ASYNCWINDOWPOS;
    }
    return ::SetWindowPos(hwnd, HWND_TOP, target.left, target.top,
                          SaturatedInt(std::int64_t{target.right} - target.left),
                          SaturatedInt(std::int64_t{target.bottom} - target.top), flags) != 0;
  }

  Size ScreenSize() override {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  Rect PrimaryMonitor() override {
    // The point (0, 0) always lies on the primary monitor.
    return MonitorArea({0, 0}, MONITOR_DEFAULTTOPRIMARY, false);
  }

  Rect WorkAreaAt(Point p) override { return MonitorArea(p, MONITOR_DEFAULTTONEAREST, true); }

  std::vector<Monitor> Monitors() override {
    std::vector<Monitor> listed = monitors_.List();
    return listed.empty() ? Desktop::Monitors() : listed;
  }
  const SystemMonitors& MonitorsOfTheSystem() const override { return monitors_; }

  std::unique_ptr<ScreenCanvas> OpenScreenCanvas() override {
    return MakeScreenCanvas(drawings_, dwm_, overlays_);
  }
  void EndScreenDrawing() override { drawings_.EndAll(); }
  ScreenDrawings& Drawings() override { return drawings_; }

 private:
  Rect MonitorArea(Point p, DWORD fallback, bool work) {
    HMONITOR monitor = MonitorFromPoint(POINT{p.x, p.y}, fallback);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
      const RECT& r = work ? info.rcWork : info.rcMonitor;
      return {r.left, r.top, r.right, r.bottom};
    }
    const Size s = ScreenSize();
    return {0, 0, s.width, s.height};
  }

  // Visible, not minimised, not cloaked and not empty: a window a person can see.
  bool SeenByTheUser(HWND hwnd) {
    RECT r{};
    return IsWindowVisible(hwnd) && !IsIconic(hwnd) && !dwm_->Cloaked(ToId(hwnd)) &&
           GetWindowRect(hwnd, &r) && r.right > r.left && r.bottom > r.top;
  }

  // Never reported under the pointer: our menus, hints and outline overlays, and windows the
  // window manager keeps cloaked (on another virtual desktop, say).
  bool PassedOver(HWND hwnd) {
    return IsOurWindowOfClass(hwnd, kPopupClass) || IsOurWindowOfClass(hwnd, kOverlayClass) ||
           dwm_->Cloaked(ToId(hwnd));
  }

  // Layered and transparent together: the system itself hands the pointer through.
  static bool ClickThrough(HWND hwnd) {
    const auto ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    return (ex & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) == (WS_EX_LAYERED | WS_EX_TRANSPARENT);
  }

  std::shared_ptr<DwmQueries> dwm_;
  OverlayPolicy overlays_;
  SystemMonitors monitors_;
  ScreenDrawings drawings_;
};

}  // namespace

std::unique_ptr<DesktopService> MakeDesktop(std::shared_ptr<DwmQueries> dwm,
                                            OverlayPolicy overlays) {
  return std::make_unique<Win32Desktop>(std::move(dwm), overlays);
}

}  // namespace platform::win32
