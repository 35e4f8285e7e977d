// A top-level window of ours: its window class, creation and frame, the window procedure
// that hands each message to the concern it belongs to, and the pixels it shows.
#include <windows.h>

#include <memory>
#include <optional>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_icon.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {
namespace {

struct Styles {
  DWORD style;
  DWORD ex_style;
};

Styles StylesFor(const WindowStyle& s) {
  Styles r{};
  switch (s.frame) {
    case FrameStyle::kDialog:
      r = {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME};
      break;
    case FrameStyle::kSingle:
      r = {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | (s.minimize_box ? WS_MINIMIZEBOX : 0u), 0};
      break;
    case FrameStyle::kNone:
      // WS_SYSMENU shows nothing without a caption, but gives the window a system menu in
      // which its commands (a greyed close) can be set and read back.
      r = {WS_POPUP | WS_SYSMENU, 0};
      break;
    case FrameStyle::kPopup:
      r = {WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE};
      break;
  }
  if (s.stay_on_top) r.ex_style |= WS_EX_TOPMOST;
  return r;
}

void RegisterWindowClass(const wchar_t* name, WNDPROC proc) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(instance, name, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  // Double clicks come as messages of their own; the cursor is set per window on
  // WM_SETCURSOR; no background brush, since every pixel of the client is ours.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.lpszClassName = name;
  if (!RegisterClassExW(&wc)) throw PlatformError("cannot register a window class");
}

}  // namespace

Win32Window::Win32Window(const WindowStyle& style, WindowListener* listener, AppWindow& app,
                         ScreenDrawings& drawings, const SystemMonitors& monitors)
    : listener_(listener),
      app_(app),
      drawings_(drawings),
      monitors_(monitors),
      frame_(style.frame) {
  const wchar_t* cls = frame_ == FrameStyle::kPopup ? kPopupClass : kFrameClass;
  RegisterWindowClass(cls, &Win32Window::Proc);
  const Styles s = StylesFor(style);
  // Framed windows belong to the application window, which alone has a taskbar entry.
  HWND owner = frame_ == FrameStyle::kPopup ? nullptr : AppHwnd();
  // Made at the origin, which lies on the primary monitor, where our forms appear (centred
  // there): the window has that monitor's DPI from the start, and the toolkit lays it out
  // for it before it is first shown. A window placed on another monitor later is told its
  // new DPI by WM_DPICHANGED.
  hwnd_ = CreateWindowExW(s.ex_style, cls, L"", s.style, 0, 0, 100, 100, owner, nullptr,
                          GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) throw PlatformError("cannot create a window");
  dpi_ = WindowDpi(hwnd_);
  if (frame_ == FrameStyle::kDialog) TrimDialogMenu(hwnd_);
}

Win32Window::~Win32Window() {
  if (hwnd_ == nullptr) return;
  // No listener calls from a window on its way out.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void Win32Window::SetCaption(std::string_view utf8) {
  if (hwnd_) SetWindowTextW(hwnd_, Utf8ToUtf16(utf8).c_str());
}

void Win32Window::SetIcon(const gfx::Image& icon) {
  if (!hwnd_) return;
  Icon big = MakeIcon(icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  Icon small = MakeIcon(icon, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
  SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
  // The taskbar entry belongs to the application window: it shows the same icon.
  HWND app = AppHwnd();
  SendMessageW(app, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big.Get()));
  SendMessageW(app, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small.Get()));
  // The old icons are released only now that no window shows them any more.
  big_icon_ = std::move(big);
  small_icon_ = std::move(small);
}

void Win32Window::SetClientRect(const Rect& screen) {
  if (!hwnd_) return;
  // Framed for the monitor the window goes to: a window the toolkit has laid out for that
  // monitor's DPI then needs no correction when the system moves it there.
  PlaceClient(screen, monitors_.DpiAt(screen));
}

void Win32Window::PlaceClient(const Rect& client, unsigned dpi) {
  Rect outer = OuterForClient(hwnd_, client, dpi);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SetWindowPos(hwnd_, nullptr, outer.left, outer.top, outer.Width(), outer.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const Rect got = ClientRect();
    if (got == client || IsIconic(hwnd_)) return;
    // The frame the system drew is not the frame of that DPI (Wine draws every frame at the
    // system's DPI, whatever a window was told): the frame's difference goes back out of
    // the client.
    outer = {outer.left + client.left - got.left, outer.top + client.top - got.top,
             outer.right + client.right - got.right, outer.bottom + client.bottom - got.bottom};
  }
}

Rect Win32Window::ClientRect() const {
  RECT r{};
  if (!hwnd_ || !GetClientRect(hwnd_, &r)) return {};
  POINT origin{0, 0};
  ClientToScreen(hwnd_, &origin);
  return Rect{origin.x, origin.y, origin.x + r.right, origin.y + r.bottom};
}

Rect Win32Window::FrameExtents() {
  RECT outer{};
  if (!hwnd_ || !GetWindowRect(hwnd_, &outer)) return {};
  const Rect client = ClientRect();
  return {client.left - outer.left, client.top - outer.top, outer.right - client.right,
          outer.bottom - client.bottom};
}

void Win32Window::SetOwner(NativeWindow* owner) {
  if (!hwnd_ || owner == this) return;
  HWND o = owner != nullptr ? reinterpret_cast<HWND>(owner->Id()) : nullptr;
  if (o == nullptr && frame_ != FrameStyle::kPopup) o = AppHwnd();
  // For a top-level window this slot is the owner, not a parent.
  SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(o));
}

std::optional<Rect> Win32Window::TakeIn(const gfx::Image& back_buffer, const Rect& dirty) {
  if (!hwnd_ || back_buffer.Empty()) return std::nullopt;
  Rect area = dirty;
  if (!buffer_ || buffer_->Width() != back_buffer.Width() ||
      buffer_->Height() != back_buffer.Height()) {
    buffer_ = std::make_unique<DibSection>(back_buffer.Width(), back_buffer.Height());
    // A new buffer takes the whole picture, so WM_PAINT and WM_PRINTCLIENT never show
    // pixels that were not presented.
    area = back_buffer.Bounds();
  }
  if (!buffer_->Valid()) return std::nullopt;
  area = area.Intersect(back_buffer.Bounds());
  if (area.Empty()) return std::nullopt;
  CopyImageToDib(back_buffer, area, buffer_->Bits(), buffer_->Width(), buffer_->Height());
  return area;
}

void Win32Window::Present(const gfx::Image& back_buffer, const Rect& dirty) {
  const std::optional<Rect> area = TakeIn(back_buffer, dirty);
  if (!area || !IsWindowVisible(hwnd_)) return;
  HDC dc = GetDC(hwnd_);
  if (dc == nullptr) return;
  BitBlt(dc, area->left, area->top, area->Width(), area->Height(), static_cast<HDC>(buffer_->Dc()),
         area->left, area->top, SRCCOPY);
  ReleaseDC(hwnd_, dc);
  drawings_.AfterPresent(dirty.Intersect(back_buffer.Bounds()), ClientRect(), Id());
}

LRESULT CALLBACK Win32Window::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    // Messages of the creation itself arrive before CreateWindowExW has returned.
    static_cast<Win32Window*>(cs->lpCreateParams)->hwnd_ = hwnd;
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr || self->listener_ == nullptr) {
    if (msg == WM_CLOSE) return 0;  // never destroyed behind its owner's back
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  if (msg == WM_NCDESTROY) {
    self->hwnd_ = nullptr;
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  return self->Handle(msg, wp, lp);
}

// Each concern answers the messages that are its own; what none answers goes to the system.
LRESULT Win32Window::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  std::optional<LRESULT> r = HandlePaint(msg, wp);
  if (!r) r = HandleInput(msg, wp, lp);
  if (!r) r = HandleSysCommand(msg, wp, lp);
  if (!r) r = HandleLifecycle(msg, wp, lp);
  if (!r) r = HandleDpi(msg, wp, lp);
  return r ? *r : DefWindowProcW(hwnd_, msg, wp, lp);
}

std::optional<LRESULT> Win32Window::HandlePaint(UINT msg, WPARAM wp) {
  WindowListener& l = *listener_;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      const Rect r{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
      if (dc != nullptr) PaintFromBuffer(dc, r);
      EndPaint(hwnd_, &ps);
      if (!r.Empty()) l.OnExpose(r);
      return 0;
    }
    case WM_PRINTCLIENT: {
      // The animation asks for what Show took in.
      RECT c{};
      GetClientRect(hwnd_, &c);
      PaintFromBuffer(reinterpret_cast<HDC>(wp), {0, 0, c.right, c.bottom});
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the buffer covers every pixel; erasing first would only flicker
    default:
      return std::nullopt;
  }
}

void Win32Window::PaintFromBuffer(HDC dc, const Rect& r) const {
  if (!buffer_ || !buffer_->Valid()) return;
  const Rect area = r.Intersect({0, 0, buffer_->Width(), buffer_->Height()});
  if (area.Empty()) return;
  BitBlt(dc, area.left, area.top, area.Width(), area.Height(), static_cast<HDC>(buffer_->Dc()),
         area.left, area.top, SRCCOPY);
}

std::unique_ptr<NativeWindow> MakeNativeWindow(const WindowStyle& style, WindowListener* listener,
                                               AppWindow& app, ScreenDrawings& drawings,
                                               const SystemMonitors& monitors) {
  return std::make_unique<Win32Window>(style, listener, app, drawings, monitors);
}

}  // namespace platform::win32
