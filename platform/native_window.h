#pragma once
// A top-level window of our own program. The toolkit draws everything into a back buffer and
// hands it to Present; the backend only frames, shows and feeds input back.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/image.h"
#include "platform/types.h"

namespace platform {

enum class FrameStyle {
  kDialog,  // caption and close button only
  kSingle,  // caption, minimize and close
  kNone,    // no frame (the Info dialog)
  kPopup,   // menus and hints: no frame, never activated, above everything
};

// Given by field names, so that a call shows which flag is which:
//   CreateNativeWindow({.frame = FrameStyle::kPopup, .stay_on_top = true}, &listener)
struct WindowStyle {
  FrameStyle frame = FrameStyle::kSingle;
  bool stay_on_top = false;
  bool minimize_box = true;
};

// kMenu: as the system shows its own menus. On Windows that is the menu animation the user
// chose (sliding or fading in, or none); elsewhere the plain show.
enum class ShowAnimation { kNone, kGrowFromCentre, kMenu };

// One entry of the window menu as the frame offers it.
struct MenuEntry {
  unsigned command = 0;
  std::string text;  // with '&' before the accelerator letter
  bool enabled = true;
};

// What a window reports to the toolkit. Positions are in client pixels.
class WindowListener {
 public:
  virtual ~WindowListener() = default;
  // The window's content was lost (exposed); present the buffer again over `r`.
  virtual void OnExpose(const Rect& r) = 0;
  virtual void OnMouseDown(MouseButton b, ShiftState s, Point p) = 0;
  virtual void OnMouseMove(ShiftState s, Point p) = 0;
  virtual void OnMouseUp(MouseButton b, ShiftState s, Point p) = 0;
  // The system took the pointer capture (SetCapture) away without a release: a switch to
  // another program, a lock screen, a grab of someone else's. No release will come.
  virtual void OnCaptureLost() {}
  virtual void OnMouseLeave() = 0;
  virtual void OnKeyDown(int key, ShiftState s) = 0;
  // A typed character: 13 for Enter, 10 for Ctrl+Enter, 8 for Backspace.
  virtual void OnChar(char32_t c) = 0;
  // Every system command, whole number, from the window menu, the frame or the keyboard.
  // The form gives it to NativeWindow::DefaultSysCommand first.
  virtual void OnSysCommand(unsigned command) = 0;
  // The system asks the window to close (default handling of the close command, Alt+F4,
  // the frame's close button).
  virtual void OnCloseRequest() = 0;
  // The window manager or the user moved the window; `client` is the new client origin.
  virtual void OnMoved(Point client) = 0;
  // The frame around the client area changed from what FrameExtents last gave (a window
  // manager took the window, or one started or ended); the client area keeps its size.
  virtual void OnFrameExtents(const Rect& extents) { (void)extents; }
  virtual void OnActivate(bool active) = 0;
  // X11 only: the user asked for the window menu (right click on the bare form, Menu key,
  // Shift+F10). The form opens MenuEntries() at `screen` through the application's menu host.
  virtual void OnWindowMenuRequest(Point screen) = 0;
  // Windows only: the session ends (WM_ENDSESSION) and the program must end with it. The
  // process may be ended as soon as this returns.
  virtual void OnEndSession() {}
  // Another program destroyed the window (on X11 anyone may: XDestroyWindow, as `xdotool
  // windowclose` does). It is off the screen, takes no more requests and reports nothing
  // after this.
  virtual void OnDestroyed() {}
  // The window's DPI changed: it moved to a monitor of another DPI, or the desktop's scale
  // changed. `suggested` is the client rectangle (screen pixels) the system proposes for the
  // new DPI; empty when it proposes none and the window keeps its place.
  virtual void OnDpiChanged(unsigned dpi, const Rect& suggested) {
    (void)dpi;
    (void)suggested;
  }
  // The client size the window's layout takes at `dpi`, asked before a change of DPI so the
  // system can size the window for its new monitor; nothing keeps the system's own guess.
  virtual std::optional<Size> ClientSizeAtDpi(unsigned dpi) {
    (void)dpi;
    return std::nullopt;
  }
};

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;

  virtual WindowId Id() const = 0;
  virtual void SetCaption(std::string_view utf8) = 0;
  virtual void SetIcon(const gfx::Image& icon) = 0;
  // The application title, shown by the taskbar for the program.
  virtual void SetTaskbarTitle(std::string_view utf8) = 0;
  // Position and size of the client area in screen pixels.
  virtual void SetClientRect(const Rect& screen) = 0;
  virtual Rect ClientRect() const = 0;
  // The DPI the window's layout is for: that of the monitor it is on, 96 when unscaled.
  virtual unsigned Dpi() const { return 96; }
  // Size of the frame around the client area (left, top, right, bottom widths). A window
  // manager tells it a moment after the window is made: the first call waits for that
  // answer, a moment at most. Later changes arrive as WindowListener::OnFrameExtents.
  virtual Rect FrameExtents() = 0;
  // Owned windows stay above their owner; a modal dialog is owned by the form opening it.
  virtual void SetOwner(NativeWindow* owner) = 0;
  // Shows the window with `picture` (its whole client area, client-sized) from its first
  // pixel on, and returns once it is on screen (an animation has finished). Nothing is asked
  // of the listener on the way: the picture is there before the window can appear.
  virtual void Show(ShowAnimation animation, const gfx::Image& picture) = 0;
  virtual void Hide() = 0;
  virtual void Minimize() = 0;
  virtual bool Visible() const = 0;
  virtual void BringToFront() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // Puts `dirty` of the back buffer (client-sized) on the screen now.
  virtual void Present(const gfx::Image& back_buffer, const Rect& dirty) = 0;
  // For a hidden window that will stay hidden a while: gives back what holds its picture
  // (a shared-memory image, a bitmap of the system's); the next Show or Present makes it
  // anew from the back buffer it is given.
  virtual void ReleasePicture() = 0;
  virtual void SetCapture(bool capture) = 0;
  virtual void SetCursor(Cursor c) = 0;

  // The window menu: the frame's own entries and those appended by the program.
  virtual void AppendMenuItem(unsigned command, std::string_view text) = 0;
  virtual void EnableMenuItem(unsigned command, bool enabled) = 0;
  virtual std::vector<MenuEntry> MenuEntries() const = 0;
  // What the system does with a command: move (also the move command plus 2, dragging by
  // the pointer), minimize, restore, close (which ends in OnCloseRequest), and whatever else
  // the system does for every window (the screen saver, monitor power). Size and maximize
  // are refused (the layouts are fixed), and the program's own commands are ignored.
  virtual void DefaultSysCommand(unsigned command) = 0;
};

}  // namespace platform
