#pragma once
// The services of one windowing system. A program makes one with CreateNativePlatform();
// tests make a FakePlatform (platform/fake/).
#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/desktop.h"
#include "platform/event_loop.h"
#include "platform/native_window.h"
#include "platform/shell.h"
#include "platform/system_color.h"
#include "platform/system_figures.h"
#include "platform/text_engine.h"

namespace platform {

class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowStyle& style,
                                                           WindowListener* listener) = 0;
  virtual EventLoop& Loop() = 0;
  virtual Desktop& GetDesktop() = 0;
  virtual TextEngine& Text() = 0;
  virtual Shell& GetShell() = 0;
  virtual SystemFigures& Figures() = 0;
  virtual gfx::Color SysColor(SystemColor c) = 0;
  // Whether the window frame brings a window menu of its own (Windows' system menu). Where
  // it does not (X11), the toolkit pops up the entries itself, also on a right click on the
  // bare form.
  virtual bool HasOwnWindowMenu() const { return false; }
};

// Defined by the backend the build picked; throws PlatformError (with a message a person
// can act on, such as "cannot open display") when the window system is not there.
std::unique_ptr<Platform> CreateNativePlatform();

// Tells the person who started the program why it could not start: in a message box on
// Windows, where a program of the GUI subsystem has no console; on standard error elsewhere.
void ReportStartFailure(std::string_view program, std::string_view reason);

}  // namespace platform
