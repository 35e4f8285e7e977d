#pragma once
// The pieces of the Win32 backend and how win32_platform.cpp puts them together. Handles
// cross this header as WindowId or void*, so it stays free of <windows.h>.
#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace platform {
class ScreenDrawings;
}

namespace platform::win32 {

// Window classes of our own. The desktop service recognises popups by their class and never
// reports them under the pointer.
inline constexpr wchar_t kFrameClass[] = L"KestFrame";
inline constexpr wchar_t kPopupClass[] = L"KestPopup";
inline constexpr wchar_t kAppClass[] = L"KestApplication";
inline constexpr wchar_t kLoopClass[] = L"KestMessageLoop";
// The click-through windows that show screen drawings where the desktop is composed.
inline constexpr wchar_t kOverlayClass[] = L"KestOverlay";

class DwmQueries;
class SystemMonitors;

// How screen canvases draw: inverting the screen device context where the desktop is not
// composed, click-through overlay windows where it is. kAlways takes the overlay path on
// any desktop, so it can be tested where there is no compositor (Wine): the platform
// chooses it once at start when KEST_SCREEN_OVERLAY=1 is in the environment.
enum class OverlayPolicy { kWhenComposing, kAlways };

// The hidden, unowned "application window" that owns every framed window of the program:
// the taskbar shows one entry for the program, with this window's caption (the application
// title) rather than the caption of whichever form is in front.
class AppWindow {
 public:
  virtual ~AppWindow() = default;
  virtual WindowId Id() const = 0;
  virtual void SetTitle(std::string_view utf8) = 0;
  // The taskbar entry appears with the first framed window that is shown.
  virtual void ShowEntry() = 0;
  // Minimizing the program hides every window it owns and leaves the taskbar entry.
  virtual void Minimize() = 0;
  virtual bool Minimized() const = 0;
  virtual void Restore() = 0;
};

// The desktop service as the platform holds it: with the screen canvases it opened, which
// every present of the platform's windows goes over.
class DesktopService : public Desktop {
 public:
  virtual ScreenDrawings& Drawings() = 0;
  // The monitors and their DPI, which our windows are framed for.
  virtual const SystemMonitors& MonitorsOfTheSystem() const = 0;
};

std::unique_ptr<AppWindow> MakeAppWindow();
// `drawings`: the standing screen drawings that every present of the window goes over;
// `monitors`: the DPI of the monitor a window is placed on, whose frame it takes.
std::unique_ptr<NativeWindow> MakeNativeWindow(const WindowStyle& style, WindowListener* listener,
                                               AppWindow& app, ScreenDrawings& drawings,
                                               const SystemMonitors& monitors);
std::unique_ptr<EventLoop> MakeEventLoop();
std::unique_ptr<DesktopService> MakeDesktop(std::shared_ptr<DwmQueries> dwm,
                                            OverlayPolicy overlays);
// A canvas on the screen that joins `drawings` while it is open.
std::unique_ptr<ScreenCanvas> MakeScreenCanvas(ScreenDrawings& drawings,
                                               std::shared_ptr<DwmQueries> dwm,
                                               OverlayPolicy overlays);
std::unique_ptr<TextEngine> MakeTextEngine();
std::unique_ptr<Shell> MakeShell();
std::unique_ptr<SystemFigures> MakeSystemFigures();

}  // namespace platform::win32
