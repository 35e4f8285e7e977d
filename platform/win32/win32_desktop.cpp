// Other programs' windows. Where a desktop window manager draws invisible resize borders
// around windows, their rectangles are given as the visible frame, so an outline drawn from
// them lies on the frame a person sees.
#include <windows.h>

#include <algorithm>
#include <optional>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"

namespace platform::win32 {

namespace {

HWND ToHwnd(WindowId w) {
  return reinterpret_cast<HWND>(w);
}
WindowId ToId(HWND h) {
  return reinterpret_cast<WindowId>(h);
}

// DwmGetWindowAttribute, found at run time: dwmapi.dll is missing before Vista, and linking
// it would keep the program from starting there.
class DwmFrameBounds {
 public:
  DwmFrameBounds() {
    module_ = LoadLibraryW(L"dwmapi.dll");
    if (module_ != nullptr) {
      get_attribute_ = reinterpret_cast<GetAttributeFn>(
          reinterpret_cast<void*>(GetProcAddress(module_, "DwmGetWindowAttribute")));
    }
  }
  ~DwmFrameBounds() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  DwmFrameBounds(const DwmFrameBounds&) = delete;
  DwmFrameBounds& operator=(const DwmFrameBounds&) = delete;

  // The visible frame, when a composition manager reports one that lies inside `outer`.
  std::optional<RECT> VisibleFrame(HWND hwnd, const RECT& outer) const {
    if (get_attribute_ == nullptr) return std::nullopt;
    constexpr DWORD kExtendedFrameBounds = 9;  // DWMWA_EXTENDED_FRAME_BOUNDS
    RECT r{};
    if (get_attribute_(hwnd, kExtendedFrameBounds, &r, sizeof(r)) != S_OK) return std::nullopt;
    // Anything outside the window rectangle (or empty) is not a frame we can use, e.g. the
    // scaled figures of a window that the system stretches for its DPI.
    if (r.right <= r.left || r.bottom <= r.top || r.left < outer.left || r.top < outer.top ||
        r.right > outer.right || r.bottom > outer.bottom) {
      return std::nullopt;
    }
    return r;
  }

 private:
  using GetAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);
  HMODULE module_ = nullptr;
  GetAttributeFn get_attribute_ = nullptr;
};

bool IsOurWindowOfClass(HWND hwnd, const wchar_t* cls) {
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != GetCurrentProcessId()) return false;
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return std::wstring_view(name) == cls;
}

bool IsOurPopup(HWND hwnd) {
  return IsOurWindowOfClass(hwnd, kPopupClass);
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

class Win32Desktop final : public Desktop {
 public:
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
    if (root == nullptr || !IsOurPopup(root)) return ToId(hit);
    // A menu or hint of ours is in the way: look at what lies below it in the Z order.
    for (HWND w = GetWindow(root, GW_HWNDNEXT); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      if (!IsWindowVisible(w) || IsOurPopup(w)) continue;
      RECT r{};
      if (!GetWindowRect(w, &r) || !PtInRect(&r, pt)) continue;
      return ToId(DeepestChild(w, pt));
    }
    return kNoWindow;
  }

  WindowId Parent(WindowId w) override {
    HWND hwnd = ToHwnd(w);
    if (!IsWindow(hwnd)) return kNoWindow;
    // GetParent gives the owner only for WS_POPUP windows; an owned overlapped window must
    // still lead to its owner, so top-level windows ask for the owner directly.
    if ((GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0)
      return ToId(GetAncestor(hwnd, GA_PARENT));
    HWND owner = GetWindow(hwnd, GW_OWNER);
    // Our own application window only carries the taskbar entry: a form of ours is the top
    // of its chain, as it looks to the user.
    if (owner != nullptr && IsOurWindowOfClass(owner, kAppClass)) return kNoWindow;
    return ToId(owner);
  }

  std::optional<Rect> WindowRect(WindowId w) override {
    HWND hwnd = ToHwnd(w);
    RECT r{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &r)) return std::nullopt;
    if (auto visible = dwm_.VisibleFrame(hwnd, r)) r = *visible;
    return Rect{r.left, r.top, r.right, r.bottom};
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
    RECT outer{};
    if (!IsWindow(hwnd) || !GetWindowRect(hwnd, &outer)) return false;
    // A maximised window keeps (or takes back) its zoomed size, so it leaves that state
    // first: without being activated, and without waiting for a target that does not answer.
    // The window's thread runs the requests in the order they were made.
    if (IsZoomed(hwnd)) ShowWindowAsync(hwnd, SW_SHOWNOACTIVATE);
    // The caller speaks of the visible frame; the invisible borders go back around it.
    int left = 0, top = 0, right = 0, bottom = 0;
    if (auto visible = dwm_.VisibleFrame(hwnd, outer)) {
      left = visible->left - outer.left;
      top = visible->top - outer.top;
      right = outer.right - visible->right;
      bottom = outer.bottom - visible->bottom;
    }
    return ::SetWindowPos(hwnd, HWND_TOP, x - left, y - top, width + left + right,
                          height + top + bottom, SWP_SHOWWINDOW) != 0;
  }

  Size ScreenSize() override {
    return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }

  Rect PrimaryMonitor() override {
    // The point (0, 0) always lies on the primary monitor.
    HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
      const RECT& r = info.rcMonitor;
      return {r.left, r.top, r.right, r.bottom};
    }
    const Size s = ScreenSize();
    return {0, 0, s.width, s.height};
  }

  std::unique_ptr<ScreenCanvas> OpenScreenCanvas() override { return MakeScreenCanvas(); }

 private:
  DwmFrameBounds dwm_;
};

}  // namespace

std::unique_ptr<Desktop> MakeDesktop() {
  return std::make_unique<Win32Desktop>();
}

}  // namespace platform::win32
