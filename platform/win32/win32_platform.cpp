// The Win32 backend: the one place that makes its services. Start reading here, then
// win32_window.cpp for the windows and win32_event_loop.cpp for the loop.
#include <windows.h>

#include "platform/win32/utf16.h"
#include "platform/win32/win32_backend.h"
#include "platform/win32/win32_dwm.h"

namespace platform {
namespace win32 {
namespace {

int SysColorIndex(SystemColor c) {
  switch (c) {
    case SystemColor::kBtnFace:
      return COLOR_BTNFACE;
    case SystemColor::kBtnShadow:
      return COLOR_BTNSHADOW;
    case SystemColor::kBtnHighlight:
      return COLOR_BTNHIGHLIGHT;
    case SystemColor::kBtnText:
      return COLOR_BTNTEXT;
    case SystemColor::k3DDkShadow:
      return COLOR_3DDKSHADOW;
    case SystemColor::k3DLight:
      return COLOR_3DLIGHT;
    case SystemColor::kWindow:
      return COLOR_WINDOW;
    case SystemColor::kWindowText:
      return COLOR_WINDOWTEXT;
    case SystemColor::kHighlight:
      return COLOR_HIGHLIGHT;
    case SystemColor::kHighlightText:
      return COLOR_HIGHLIGHTTEXT;
    case SystemColor::kGrayText:
      return COLOR_GRAYTEXT;
    case SystemColor::kInfoBk:
      return COLOR_INFOBK;
    case SystemColor::kInfoText:
      return COLOR_INFOTEXT;
    case SystemColor::kMenu:
      return COLOR_MENU;
    case SystemColor::kMenuText:
      return COLOR_MENUTEXT;
    case SystemColor::kWindowFrame:
      return COLOR_WINDOWFRAME;
  }
  return COLOR_BTNFACE;
}

// Read once, when the platform is made: the overlay path of the screen canvases, forced on
// a desktop without a compositor (for tests under Wine).
OverlayPolicy OverlayPolicyFromEnvironment() {
  wchar_t value[8] = {};
  const DWORD n = GetEnvironmentVariableW(L"KEST_SCREEN_OVERLAY", value, 8);
  return n == 1 && value[0] == L'1' ? OverlayPolicy::kAlways : OverlayPolicy::kWhenComposing;
}

class Win32Platform final : public Platform {
 public:
  Win32Platform()
      : loop_(MakeEventLoop()),
        app_(MakeAppWindow()),
        desktop_(MakeDesktop(MakeSystemDwm(), OverlayPolicyFromEnvironment())),
        text_(MakeTextEngine()),
        shell_(MakeShell()),
        figures_(MakeSystemFigures()) {}

  std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowStyle& style,
                                                   WindowListener* listener) override {
    return MakeNativeWindow(style, listener, *app_, desktop_->Drawings(),
                            desktop_->MonitorsOfTheSystem());
  }
  EventLoop& Loop() override { return *loop_; }
  Desktop& GetDesktop() override { return *desktop_; }
  TextEngine& Text() override { return *text_; }
  Shell& GetShell() override { return *shell_; }
  SystemFigures& Figures() override { return *figures_; }
  // A COLORREF has red in its lowest byte, as our colours do.
  gfx::Color SysColor(SystemColor c) override {
    return static_cast<gfx::Color>(GetSysColor(SysColorIndex(c))) & 0xFFFFFF;
  }
  // The system menu is the frame's own; the toolkit shows no window menu of its own here.
  bool HasOwnWindowMenu() const override { return true; }

 private:
  std::unique_ptr<EventLoop> loop_;
  std::unique_ptr<AppWindow> app_;
  std::unique_ptr<DesktopService> desktop_;
  std::unique_ptr<TextEngine> text_;
  std::unique_ptr<Shell> shell_;
  std::unique_ptr<SystemFigures> figures_;
};

}  // namespace
}  // namespace win32

std::unique_ptr<Platform> CreateNativePlatform() {
  return std::make_unique<win32::Win32Platform>();
}

void ReportStartFailure(std::string_view program, std::string_view reason) {
  MessageBoxW(nullptr, win32::Utf8ToUtf16(reason).c_str(), win32::Utf8ToUtf16(program).c_str(),
              MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace platform
