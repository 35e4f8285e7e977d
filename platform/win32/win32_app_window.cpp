// The application window: never seen itself (no size), it carries the program's one taskbar
// entry and owns the forms, as the classic class libraries did. Its caption is the
// application title, which may differ from the main form's caption.
#include <windows.h>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"

namespace platform::win32 {
namespace {

constexpr UINT kActivateLastPopup = WM_APP + 0x4C;

class Win32AppWindow final : public AppWindow {
 public:
  Win32AppWindow() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    if (!GetClassInfoExW(instance, kAppClass, &wc)) {
      wc = WNDCLASSEXW{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = &Win32AppWindow::Proc;
      wc.hInstance = instance;
      wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      wc.lpszClassName = kAppClass;
      if (!RegisterClassExW(&wc))
        throw PlatformError("cannot register the application window class");
    }
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring_view title(path);
    if (auto slash = title.find_last_of(L"\\/"); slash != std::wstring_view::npos) {
      title.remove_prefix(slash + 1);
    }
    if (auto dot = title.rfind(L'.'); dot != std::wstring_view::npos) title = title.substr(0, dot);
    const std::wstring initial(title);
    // At the screen's centre with no size, so nothing of it is ever painted.
    hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, kAppClass, initial.c_str(),
                            WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, instance, nullptr);
    if (hwnd_ == nullptr) throw PlatformError("cannot create the application window");
  }

  ~Win32AppWindow() override { DestroyWindow(hwnd_); }
  Win32AppWindow(const Win32AppWindow&) = delete;
  Win32AppWindow& operator=(const Win32AppWindow&) = delete;

  WindowId Id() const override { return reinterpret_cast<WindowId>(hwnd_); }

  void SetTitle(std::string_view utf8) override {
    SetWindowTextW(hwnd_, Utf8ToUtf16(utf8).c_str());
  }

  void ShowEntry() override {
    if (!IsWindowVisible(hwnd_)) ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
  }

  void Minimize() override {
    // Hiding the owned forms first: not every system does it for an owner that minimizes.
    ShowOwnedPopups(hwnd_, FALSE);
    ShowWindow(hwnd_, SW_MINIMIZE);
  }

  bool Minimized() const override { return IsIconic(hwnd_) != 0; }

  void Restore() override {
    ShowWindow(hwnd_, SW_RESTORE);
    ShowOwnedPopups(hwnd_, TRUE);
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_ACTIVATE:
        // A click on the taskbar entry activates this window; the form the user worked in
        // takes the activation over, once this message is done.
        if (LOWORD(wp) != WA_INACTIVE) PostMessageW(hwnd, kActivateLastPopup, 0, 0);
        return 0;
      case kActivateLastPopup: {
        HWND last = GetLastActivePopup(hwnd);
        if (last != hwnd && IsWindowVisible(last) && IsWindowEnabled(last)) {
          SetForegroundWindow(last);
        }
        return 0;
      }
      case WM_SIZE:
        if (wp == SIZE_RESTORED) ShowOwnedPopups(hwnd, TRUE);
        if (wp == SIZE_MINIMIZED) ShowOwnedPopups(hwnd, FALSE);
        break;
      case WM_SYSCOMMAND:
        // "Close" from the taskbar goes to the form in front, which decides for itself
        // (a modal dialog with its close command greyed ignores it).
        if ((wp & 0xFFF0) == SC_CLOSE) {
          HWND last = GetLastActivePopup(hwnd);
          if (last != hwnd) PostMessageW(last, WM_SYSCOMMAND, SC_CLOSE, 0);
          return 0;
        }
        break;
      case WM_CLOSE:
        // Only the program ends the program.
        return 0;
      default:
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }

  HWND hwnd_ = nullptr;
};

}  // namespace

std::unique_ptr<AppWindow> MakeAppWindow() {
  return std::make_unique<Win32AppWindow>();
}

}  // namespace platform::win32
