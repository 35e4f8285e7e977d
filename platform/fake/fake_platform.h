#pragma once
// The in-memory backend the toolkit is tested on: a framebuffer screen, scripted foreign
// windows, a pointer and keyboard that tests drive, and a clock that tests advance. Input is
// delivered synchronously, the way the window system would deliver it to the window under
// the pointer (or to the one holding the capture, or to the active one for keys).
//
//   platform::fake::FakePlatform fake;
//   tk::TApplication app(fake);
//   ... create forms ...
//   fake.MoveMouse({100, 100});
//   fake.Press(platform::MouseButton::kLeft);
//   fake.Clock().AdvanceMs(50);
#include <map>
#include <memory>
#include <vector>

#include "platform/fake/fake_desktop.h"
#include "platform/fake/fake_event_loop.h"
#include "platform/fake/fake_native_window.h"
#include "platform/fake/fake_shell.h"
#include "platform/fake/fake_system_figures.h"
#include "platform/fake/fake_text_engine.h"
#include "platform/platform.h"

namespace platform::fake {

class FakePlatform : public Platform {
 public:
  explicit FakePlatform(Size screen = {1024, 768});
  ~FakePlatform() override;
  FakePlatform(const FakePlatform&) = delete;
  FakePlatform& operator=(const FakePlatform&) = delete;

  // Platform
  std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowStyle& style,
                                                   WindowListener* listener) override;
  EventLoop& Loop() override { return loop_; }
  Desktop& GetDesktop() override { return desktop_; }
  TextEngine& Text() override { return text_; }
  Shell& GetShell() override { return shell_; }
  SystemFigures& Figures() override { return figures_; }
  gfx::Color SysColor(SystemColor c) override;
  bool HasOwnWindowMenu() const override { return own_window_menu_; }

  // The services with their test controls.
  FakeEventLoop& Clock() { return loop_; }
  FakeDesktop& Desk() { return desktop_; }
  FakeTextEngine& BitmapText() { return text_; }
  FakeShell& ShellLog() { return shell_; }
  FakeSystemFigures& Machine() { return figures_; }
  void SetSysColor(SystemColor c, gfx::Color value) { colors_[c] = value; }
  // Whether the frame brings its own window menu (as on Windows) or the toolkit must show
  // one (as on X11, the default here).
  void SetHasOwnWindowMenu(bool own) { own_window_menu_ = own; }
  // Grab the pointer on every press until all buttons are up, as the X server does; the
  // default delivers releases the way Windows does (to the capture, else under the pointer).
  void SetImplicitGrab(bool grab) { implicit_grab_ = grab; }
  // Let a click activate a disabled window, as X11 window managers do (Windows refuses and
  // the default here follows it).
  void SetActivatesDisabled(bool v) { activates_disabled_ = v; }

  // The DPI a window of ours starts at (that of the monitor it appears on); 96 unless set.
  unsigned Dpi() const { return dpi_; }
  void SetDpi(unsigned dpi) { dpi_ = dpi; }

  // Our own windows, in creation order.
  std::vector<FakeNativeWindow*> Windows() const;
  FakeNativeWindow* Window(WindowId id) const;
  // The visible popup windows (menus, hints).
  std::vector<FakeNativeWindow*> VisiblePopups() const;
  WindowId ActiveWindow() const { return active_; }
  WindowId CaptureWindow() const { return capture_; }
  int TotalPresents() const { return presents_; }

  // Activation as the user gives it, by clicking a window or switching programs. Our
  // windows hear OnActivate(false) for the old one first, then OnActivate(true).
  void Activate(WindowId w);
  // The user closes a window with its frame button or Alt+F4: it arrives as the close
  // command, unless the window is disabled or its close entry is greyed.
  void RequestClose(WindowId w);
  // The session ends: every window of ours hears it, as on Windows.
  void EndSession();
  // Another program destroys our window `w` (as X11 lets anyone do): it leaves the screen
  // and the desktop at once, keeps only what it was given, and its listener hears
  // OnDestroyed.
  void DestroyFromOutside(WindowId w);
  // The user picks an entry of the window's menu.
  void SendSysCommand(WindowId w, unsigned command);
  // The user asks for the window menu (Menu key, Shift+F10).
  void RequestWindowMenu(WindowId w);
  // The window system repaints: the window must present `r` again.
  void Expose(WindowId w, const Rect& r);

  // Pointer, in screen pixels. Modifier keys are given per call; pressed buttons are added.
  void MoveMouse(Point screen, ShiftState modifiers = 0);
  void Press(MouseButton b, ShiftState modifiers = 0);
  void Release(MouseButton b, ShiftState modifiers = 0);
  void Click(MouseButton b = MouseButton::kLeft, ShiftState modifiers = 0) {
    Press(b, modifiers);
    Release(b, modifiers);
  }
  Point MousePos() { return desktop_.CursorPos(); }
  // The system takes the pointer capture away mid-press (Alt+Tab, a lock screen, a broken
  // grab): the capturing window hears OnCaptureLost, and a later release goes wherever the
  // pointer then is.
  void TakeCaptureAway();
  // Keyboard, to the active window of ours. PressKey also types the character the key
  // gives (Enter 13, Ctrl+Enter 10, letters, digits, Tab, Backspace, Escape, space);
  // Alt combinations type nothing, as the system keeps them for menus.
  void KeyDown(int key, ShiftState modifiers = 0);
  void TypeChar(char32_t c);
  void TypeText(std::string_view utf8);
  void PressKey(int key, ShiftState modifiers = 0);

  // Called by the fake windows.
  void WindowDestroyed(FakeNativeWindow& w);
  void WindowShown(FakeNativeWindow& w);
  void WindowHidden(FakeNativeWindow& w);
  void SetCaptureWindow(WindowId w, bool capture);
  void CountPresent() { ++presents_; }

 private:
  // Our visible, topmost window at a screen point (nothing when a foreign window covers it).
  FakeNativeWindow* NativeAt(Point p) const;
  FakeNativeWindow* InputTarget(FakeNativeWindow* w) const;
  Point ClientPoint(const FakeNativeWindow& w) const;
  ShiftState HeldButtons() const;
  void CheckLeave();

  FakeEventLoop loop_;
  FakeDesktop desktop_;
  FakeTextEngine text_;
  FakeShell shell_;
  FakeSystemFigures figures_;
  std::map<SystemColor, gfx::Color> colors_;
  bool own_window_menu_ = false;
  bool implicit_grab_ = false;
  bool activates_disabled_ = false;
  unsigned dpi_ = 96;

  std::map<WindowId, FakeNativeWindow*> windows_;
  WindowId next_window_id_ = 0x10000;
  WindowId active_ = kNoWindow;
  WindowId capture_ = kNoWindow;
  WindowId grab_ = kNoWindow;
  WindowId hover_ = kNoWindow;
  bool left_ = false, right_ = false, middle_ = false;
  // Double-click detection.
  WindowId last_press_window_ = kNoWindow;
  MouseButton last_press_button_ = MouseButton::kLeft;
  std::uint64_t last_press_time_ = 0;
  Point last_press_pos_;
  bool last_press_was_double_ = false;
  bool have_last_press_ = false;
  int presents_ = 0;
};

}  // namespace platform::fake
