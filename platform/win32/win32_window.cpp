// A top-level window of ours: window classes, the frames, the window procedure that turns
// messages into listener calls, and the system menu.
//
// The system menu is the system's own. A system command reaches the listener first
// (OnSysCommand); the toolkit gives it back through DefaultSysCommand, which lets
// DefWindowProc carry out the few commands we allow, with the message's original lParam.
#include <windows.h>
#include <windowsx.h>

#include <memory>
#include <set>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_icon.h"
#include "platform/win32/win32_present.h"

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

const wchar_t* CursorId(Cursor c) {
  switch (c) {
    case Cursor::kArrow:
      return IDC_ARROW;
    case Cursor::kHandPoint:
      return IDC_HAND;
    case Cursor::kIBeam:
      return IDC_IBEAM;
    case Cursor::kSizeAll:
      return IDC_SIZEALL;
    case Cursor::kWait:
      return IDC_WAIT;
  }
  return IDC_ARROW;
}

ShiftState MouseShift(WPARAM wp) {
  ShiftState s = 0;
  if (wp & MK_SHIFT) s |= kShiftKey;
  if (wp & MK_CONTROL) s |= kCtrlKey;
  if (wp & MK_LBUTTON) s |= kLeftDown;
  if (wp & MK_RBUTTON) s |= kRightDown;
  if (wp & MK_MBUTTON) s |= kMiddleDown;
  // The mouse messages carry no Alt flag.
  if (GetKeyState(VK_MENU) < 0) s |= kAltKey;
  return s;
}

ShiftState KeyShift() {
  ShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= kShiftKey;
  if (GetKeyState(VK_CONTROL) < 0) s |= kCtrlKey;
  if (GetKeyState(VK_MENU) < 0) s |= kAltKey;
  if (GetKeyState(VK_LBUTTON) < 0) s |= kLeftDown;
  if (GetKeyState(VK_RBUTTON) < 0) s |= kRightDown;
  if (GetKeyState(VK_MBUTTON) < 0) s |= kMiddleDown;
  return s;
}

Point MousePoint(LPARAM lp) {
  return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

// A dialog frame has no size or maximise box, and its form no minimised or maximised state
// of its own: its system menu offers what a dialog box's does, Move and Close, and nothing
// else a system may add (Wine adds an entry of its own).
void TrimDialogMenu(HWND hwnd) {
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (menu == nullptr) return;
  // A separator is kept only between two entries that stay.
  bool after_entry = false;
  for (int i = 0; i < GetMenuItemCount(menu);) {
    const UINT id = GetMenuItemID(menu, i);
    const bool separator =
        (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) != 0;
    const bool keep =
        separator ? after_entry && i + 1 < GetMenuItemCount(menu) : id == SC_MOVE || id == SC_CLOSE;
    if (!keep) {
      DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
      continue;
    }
    after_entry = !separator;
    ++i;
  }
  // A separator left last, once the entries after it went.
  const int n = GetMenuItemCount(menu);
  if (n > 0 && (GetMenuState(menu, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_SEPARATOR)) {
    DeleteMenu(menu, static_cast<UINT>(n - 1), MF_BYPOSITION);
  }
}

// Commands of the system's own range (SC_SIZE to SC_CONTEXTHELP): the screen saver, monitor
// power, the task list and the like, which the system carries out for every window.
bool IsSystemsCommand(unsigned command) {
  const unsigned c = command & 0xFFF0;
  return c >= SC_SIZE && c <= SC_CONTEXTHELP;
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

class Win32Window final : public NativeWindow {
 public:
  Win32Window(const WindowStyle& style, WindowListener* listener, AppWindow& app)
      : listener_(listener), app_(app), frame_(style.frame) {
    const wchar_t* cls = frame_ == FrameStyle::kPopup ? kPopupClass : kFrameClass;
    RegisterWindowClass(cls, &Win32Window::Proc);
    const Styles s = StylesFor(style);
    // Framed windows belong to the application window, which alone has a taskbar entry.
    HWND owner = frame_ == FrameStyle::kPopup ? nullptr : AppHwnd();
    hwnd_ = CreateWindowExW(s.ex_style, cls, L"", s.style, 0, 0, 100, 100, owner, nullptr,
                            GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr) throw PlatformError("cannot create a window");
    if (frame_ == FrameStyle::kDialog) TrimDialogMenu(hwnd_);
  }

  ~Win32Window() override {
    if (hwnd_ == nullptr) return;
    // No listener calls from a window on its way out.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  WindowId Id() const override { return reinterpret_cast<WindowId>(hwnd_); }

  void SetCaption(std::string_view utf8) override {
    if (hwnd_) SetWindowTextW(hwnd_, Utf8ToUtf16(utf8).c_str());
  }

  void SetIcon(const gfx::Image& icon) override {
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

  void SetTaskbarTitle(std::string_view utf8) override { app_.SetTitle(utf8); }

  void SetClientRect(const Rect& screen) override {
    if (!hwnd_) return;
    const Rect r = OuterForClient(hwnd_, screen, 0);
    SetWindowPos(hwnd_, nullptr, r.left, r.top, r.Width(), r.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }

  Rect ClientRect() const override {
    RECT r{};
    if (!hwnd_ || !GetClientRect(hwnd_, &r)) return {};
    POINT origin{0, 0};
    ClientToScreen(hwnd_, &origin);
    return Rect{origin.x, origin.y, origin.x + r.right, origin.y + r.bottom};
  }

  Rect FrameExtents() const override {
    RECT outer{};
    if (!hwnd_ || !GetWindowRect(hwnd_, &outer)) return {};
    const Rect client = ClientRect();
    return {client.left - outer.left, client.top - outer.top, outer.right - client.right,
            outer.bottom - client.bottom};
  }

  void SetOwner(NativeWindow* owner) override {
    if (!hwnd_ || owner == this) return;
    HWND o = owner != nullptr ? reinterpret_cast<HWND>(owner->Id()) : nullptr;
    if (o == nullptr && frame_ != FrameStyle::kPopup) o = AppHwnd();
    // For a top-level window this slot is the owner, not a parent.
    SetWindowLongPtrW(hwnd_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(o));
  }

  void Show(ShowAnimation animation) override {
    if (!hwnd_) return;
    if (frame_ == FrameStyle::kPopup) {
      SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      UpdateWindow(hwnd_);
      return;
    }
    if (OwnedByApp()) app_.ShowEntry();
    if (app_.Minimized()) app_.Restore();
    bool shown = false;
    if (animation == ShowAnimation::kGrowFromCentre && !IsWindowVisible(hwnd_)) {
      // The animation asks for our picture through WM_PRINTCLIENT; it returns when done.
      shown = AnimateWindow(hwnd_, 200, AW_CENTER | AW_ACTIVATE) != 0;
    }
    if (!shown) ShowWindow(hwnd_, SW_SHOW);
    UpdateWindow(hwnd_);
  }

  void Hide() override {
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
  }

  void Minimize() override {
    if (!hwnd_) return;
    if (OwnedByApp()) {
      app_.Minimize();
    } else {
      ShowWindow(hwnd_, SW_MINIMIZE);
    }
  }

  bool Visible() const override { return hwnd_ && IsWindowVisible(hwnd_); }

  void BringToFront() override {
    if (!hwnd_) return;
    if (frame_ == FrameStyle::kPopup) {
      SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      return;
    }
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd_);
  }

  void SetEnabled(bool enabled) override {
    if (hwnd_) EnableWindow(hwnd_, enabled ? TRUE : FALSE);
  }

  void Present(const gfx::Image& back_buffer, const Rect& dirty) override {
    if (!hwnd_ || back_buffer.Empty()) return;
    Rect area = dirty;
    if (!buffer_ || buffer_->Width() != back_buffer.Width() ||
        buffer_->Height() != back_buffer.Height()) {
      buffer_ = std::make_unique<DibSection>(back_buffer.Width(), back_buffer.Height());
      // A new buffer takes the whole picture, so WM_PAINT and WM_PRINTCLIENT never show
      // pixels that were not presented.
      area = back_buffer.Bounds();
    }
    if (!buffer_->Valid()) return;
    area = area.Intersect(back_buffer.Bounds());
    if (area.Empty()) return;
    CopyImageToDib(back_buffer, area, buffer_->Bits(), buffer_->Width(), buffer_->Height());
    if (!IsWindowVisible(hwnd_)) return;
    HDC dc = GetDC(hwnd_);
    if (dc == nullptr) return;
    BitBlt(dc, area.left, area.top, area.Width(), area.Height(), static_cast<HDC>(buffer_->Dc()),
           area.left, area.top, SRCCOPY);
    ReleaseDC(hwnd_, dc);
  }

  void SetCapture(bool capture) override {
    if (!hwnd_) return;
    if (capture) {
      ::SetCapture(hwnd_);
    } else if (GetCapture() == hwnd_) {
      // Our own release is no loss of the capture.
      releasing_capture_ = true;
      ReleaseCapture();
      releasing_capture_ = false;
    }
  }

  void SetCursor(Cursor c) override {
    cursor_ = c;
    if (!hwnd_) return;
    POINT p{};
    GetCursorPos(&p);
    if (GetCapture() == hwnd_ || ::WindowFromPoint(p) == hwnd_) ApplyCursor();
  }

  void AppendMenuItem(unsigned command, std::string_view text) override {
    HMENU menu = SystemMenu();
    if (menu != nullptr) AppendMenuW(menu, MF_STRING, command, Utf8ToUtf16(text).c_str());
  }

  void EnableMenuItem(unsigned command, bool enabled) override {
    if (enabled) {
      disabled_.erase(command);
    } else {
      disabled_.insert(command);
    }
    HMENU menu = SystemMenu();
    if (menu != nullptr) {
      ::EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    }
  }

  std::vector<MenuEntry> MenuEntries() const override {
    std::vector<MenuEntry> entries;
    HMENU menu = SystemMenu();
    if (menu == nullptr) return entries;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
      if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
      if (info.fType & MFT_SEPARATOR) continue;
      std::wstring text(info.cch + 1, L'\0');
      info.dwTypeData = text.data();
      info.cch += 1;
      if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
      text.resize(info.cch);
      entries.push_back(
          {info.wID, Utf16ToUtf8(text), (info.fState & (MFS_DISABLED | MFS_GRAYED)) == 0});
    }
    return entries;
  }

  void DefaultSysCommand(unsigned command) override {
    if (!hwnd_) return;
    // The message that is being handled keeps its lParam (the pointer position, the key
    // of the keyboard menu); a command that comes from the program itself has none.
    LPARAM lp = in_syscommand_ && command == syscommand_ ? syscommand_lparam_ : 0;
    switch (command & 0xFFF0) {
      case SC_MOVE:
        if ((command & 0xF) != 0) {
          // Dragging by the pointer: without a pressed button the move loop would wait for
          // one that never comes.
          const int physical = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
          if (GetKeyState(VK_LBUTTON) >= 0 && GetAsyncKeyState(physical) >= 0) return;
          ReleaseCapture();
          POINT p{};
          GetCursorPos(&p);
          lp = MAKELPARAM(p.x, p.y);
        }
        break;
      case SC_MINIMIZE:
        if (OwnedByApp()) {
          app_.Minimize();
          return;
        }
        break;
      case SC_RESTORE:
        if (app_.Minimized()) {
          app_.Restore();
          return;
        }
        break;
      case SC_CLOSE:
        if (CloseGreyed()) return;
        break;
      case SC_KEYMENU:
      case SC_MOUSEMENU:
        // These open the window menu itself.
        break;
      case SC_SIZE:
      case SC_MAXIMIZE:
        // The layouts have a fixed size; the system would carry these out without a box.
        return;
      default:
        // The screen saver, monitor power and the rest are the system's own: a form in
        // front must not keep the screen saver from starting.
        if (!IsSystemsCommand(command)) return;
        break;
    }
    DefWindowProcW(hwnd_, WM_SYSCOMMAND, command, lp);
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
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

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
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
        RECT c{};
        GetClientRect(hwnd_, &c);
        if (!buffer_ || !buffer_->Valid()) l.OnExpose({0, 0, c.right, c.bottom});
        PaintFromBuffer(reinterpret_cast<HDC>(wp), {0, 0, c.right, c.bottom});
        return 0;
      }
      case WM_ERASEBKGND:
        return 1;  // the buffer covers every pixel; erasing first would only flicker
      case WM_MOUSEACTIVATE:
        if (frame_ == FrameStyle::kPopup) return MA_NOACTIVATE;
        break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK: {
        const bool dbl =
            msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
        l.OnMouseDown(ButtonOf(msg), MouseShift(wp) | (dbl ? kDoubleClick : 0u), MousePoint(lp));
        return 0;
      }
      case WM_LBUTTONUP:
      case WM_RBUTTONUP:
      case WM_MBUTTONUP:
        l.OnMouseUp(ButtonOf(msg), MouseShift(wp), MousePoint(lp));
        return 0;
      case WM_MOUSEMOVE:
        if (!tracking_leave_) {
          TRACKMOUSEEVENT tme{};
          tme.cbSize = sizeof(tme);
          tme.dwFlags = TME_LEAVE;
          tme.hwndTrack = hwnd_;
          tracking_leave_ = TrackMouseEvent(&tme) != 0;
        }
        l.OnMouseMove(MouseShift(wp), MousePoint(lp));
        return 0;
      case WM_MOUSELEAVE:
        tracking_leave_ = false;
        l.OnMouseLeave();
        return 0;
      case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
          ApplyCursor();
          return TRUE;
        }
        break;
      case WM_KEYDOWN:
        l.OnKeyDown(static_cast<int>(wp), KeyShift());
        return 0;
      case WM_SYSKEYDOWN:
        l.OnKeyDown(static_cast<int>(wp), KeyShift());
        break;  // Alt+F4 and the keyboard menu are the system's
      case WM_CHAR:
        for (char32_t c : chars_.Feed(static_cast<wchar_t>(wp))) l.OnChar(c);
        return 0;
      case WM_SYSCHAR:
        // Alt+Space opens the window menu; other Alt+letters would only make the system
        // look for a menu bar we do not have, and beep.
        if (wp == L' ') break;
        return 0;
      case WM_SYSCOMMAND: {
        // Nested system commands (a command handler that runs another) restore the outer
        // one's context when they return.
        const bool outer_in = in_syscommand_;
        const unsigned outer_cmd = syscommand_;
        const LPARAM outer_lp = syscommand_lparam_;
        in_syscommand_ = true;
        syscommand_ = static_cast<unsigned>(wp);
        syscommand_lparam_ = lp;
        l.OnSysCommand(static_cast<unsigned>(wp));
        in_syscommand_ = outer_in;
        syscommand_ = outer_cmd;
        syscommand_lparam_ = outer_lp;
        return 0;
      }
      case WM_QUERYENDSESSION:
        return TRUE;
      case WM_ENDSESSION:
        // The process may be ended once this returns; the program's loops see the request
        // as soon as this handler has returned to them, and end within a frame.
        if (wp) l.OnEndSession();
        return 0;
      case WM_CLOSE:
        // Never DefWindowProc: it would destroy the window under the toolkit's feet.
        if (!CloseGreyed()) l.OnCloseRequest();
        return 0;
      case WM_ACTIVATE:
        ReportActive(LOWORD(wp) != WA_INACTIVE);
        break;
      case WM_ACTIVATEAPP:
        // Another program became active: the window that was active learns it here even
        // where the system sends it no WM_ACTIVATE.
        if (!wp) ReportActive(false);
        break;
      case WM_MOVE:
        l.OnMoved({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
      case WM_CAPTURECHANGED:
        // The system took the capture away (Alt+Tab, the Windows key, a lock screen, an
        // elevation prompt); a release of our own gives it up before this comes.
        if (!releasing_capture_ && reinterpret_cast<HWND>(lp) != hwnd_) l.OnCaptureLost();
        return 0;
      case WM_DPICHANGED: {
        // The window went to a monitor of another scale: the place the system suggests,
        // the client size of the fixed layout, the frame of the new DPI.
        const auto* suggested = reinterpret_cast<const RECT*>(lp);
        RECT client{};
        GetClientRect(hwnd_, &client);
        const Rect r = OuterForClient(
            hwnd_, Rect::FromSize(suggested->left, suggested->top, client.right, client.bottom),
            HIWORD(wp));
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, r.Width(), r.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
      }
      default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
  }

  static MouseButton ButtonOf(UINT msg) {
    switch (msg) {
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
      case WM_RBUTTONDBLCLK:
        return MouseButton::kRight;
      case WM_MBUTTONDOWN:
      case WM_MBUTTONUP:
      case WM_MBUTTONDBLCLK:
        return MouseButton::kMiddle;
      default:
        return MouseButton::kLeft;
    }
  }

  void ReportActive(bool active) {
    if (active == active_) return;
    active_ = active;
    listener_->OnActivate(active);
  }

  void PaintFromBuffer(HDC dc, const Rect& r) const {
    if (!buffer_ || !buffer_->Valid()) return;
    const Rect area = r.Intersect({0, 0, buffer_->Width(), buffer_->Height()});
    if (area.Empty()) return;
    BitBlt(dc, area.left, area.top, area.Width(), area.Height(), static_cast<HDC>(buffer_->Dc()),
           area.left, area.top, SRCCOPY);
  }

  void ApplyCursor() const { ::SetCursor(LoadCursorW(nullptr, CursorId(cursor_))); }

  HMENU SystemMenu() const { return hwnd_ ? GetSystemMenu(hwnd_, FALSE) : nullptr; }

  bool CloseGreyed() const {
    if (disabled_.count(SC_CLOSE) != 0) return true;
    HMENU menu = SystemMenu();
    if (menu == nullptr) return false;
    const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
  }

  HWND AppHwnd() const { return reinterpret_cast<HWND>(app_.Id()); }
  bool OwnedByApp() const { return hwnd_ && GetWindow(hwnd_, GW_OWNER) == AppHwnd(); }

  HWND hwnd_ = nullptr;
  WindowListener* listener_;
  AppWindow& app_;
  FrameStyle frame_;
  std::unique_ptr<DibSection> buffer_;
  Icon big_icon_;
  Icon small_icon_;
  Cursor cursor_ = Cursor::kArrow;
  bool tracking_leave_ = false;
  bool releasing_capture_ = false;
  bool active_ = false;
  CharCombiner chars_;
  std::set<unsigned> disabled_;
  bool in_syscommand_ = false;
  unsigned syscommand_ = 0;
  LPARAM syscommand_lparam_ = 0;
};

}  // namespace

std::unique_ptr<NativeWindow> MakeNativeWindow(const WindowStyle& style, WindowListener* listener,
                                               AppWindow& app) {
  return std::make_unique<Win32Window>(style, listener, app);
}

}  // namespace platform::win32
