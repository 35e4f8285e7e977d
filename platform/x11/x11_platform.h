#pragma once
// The X11 backend as a whole. Start reading here: CreateNativePlatform() opens the display,
// makes the rooms the services share (which window an event is for, our overlays, the jobs
// deferred past a batch of events, the input method, the cursors) and one of each service on
// them, handing each the rooms it needs.
#include <memory>
#include <optional>

#include "platform/platform.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_cursors.h"
#include "platform/x11/x11_deferred.h"
#include "platform/x11/x11_desktop.h"
#include "platform/x11/x11_desktop_scale.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_event_loop.h"
#include "platform/x11/x11_figures.h"
#include "platform/x11/x11_input_method.h"
#include "platform/x11/x11_overlays.h"
#include "platform/x11/x11_present.h"
#include "platform/x11/x11_shell.h"
#include "platform/x11/x11_text.h"

namespace platform::x11 {

struct X11Options {
  const char* display = nullptr;  // null: $DISPLAY
  ShmUse shm = ShmUse::kWhereAvailable;
  // null: as the server tells (x11_session.h); a test may describe another server.
  std::optional<DesktopReach> reach;
};

class X11Platform : public Platform {
 public:
  explicit X11Platform(const X11Options& options = {});
  ~X11Platform() override;

  std::unique_ptr<NativeWindow> CreateNativeWindow(const WindowStyle& style,
                                                   WindowListener* listener) override;
  EventLoop& Loop() override { return loop_; }
  Desktop& GetDesktop() override { return desktop_; }
  TextEngine& Text() override { return text_; }
  Shell& GetShell() override { return shell_; }
  SystemFigures& Figures() override { return figures_; }
  gfx::Color SysColor(SystemColor c) override;

  Connection& Conn() { return conn_; }
  Dispatcher& Events() { return dispatch_; }
  // What our inverting drawings left on the root, repaired as other clients paint.
  RootInk& Ink() { return desktop_.Drawings().Ink(); }

 private:
  X11Options options_;
  Connection conn_;
  // Made before the services and gone after them: each holds references to those it needs.
  Dispatcher dispatch_;
  DesktopScale scale_;
  Overlays overlays_;
  DeferredJobs deferred_;
  InputMethod input_method_;
  FontCursors cursors_;
  X11EventLoop loop_;
  X11Desktop desktop_;
  FreeTypeTextEngine text_;
  X11Shell shell_;
  LinuxFigures figures_;
};

}  // namespace platform::x11
