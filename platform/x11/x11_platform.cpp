#include "platform/x11/x11_platform.h"

#include <malloc.h>

#include <cstdio>

#include "platform/common/classic_colors.h"
#include "platform/x11/x11_window.h"

namespace platform {

std::unique_ptr<Platform> CreateNativePlatform() {
  return std::make_unique<x11::X11Platform>();
}

void ReportStartFailure(std::string_view program, std::string_view reason) {
  std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(program.size()), program.data(),
               static_cast<int>(reason.size()), reason.data());
}

namespace x11 {

namespace {

// The C library's own default: blocks from 128 KiB on are mapped one by one.
constexpr int kOwnMappingFrom = 128 * 1024;

}  // namespace

X11Platform::X11Platform(const X11Options& options)
    : options_(options),
      conn_(options.display),
      dispatch_(conn_),
      scale_(conn_, dispatch_),
      input_method_(conn_.dpy()),
      cursors_(conn_.dpy()),
      loop_(conn_, dispatch_, deferred_),
      desktop_(conn_, dispatch_, overlays_, options.reach) {
  // Pictures (a dialog's back buffer, its backdrop) are freed when a window closes, and
  // their memory must go back to the system then. The C library raises its threshold for
  // mapping a block of its own to the size of each such block freed, so the next ones would
  // come from the heap and stay there: a fixed threshold keeps every picture in a mapping
  // of its own.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

X11Platform::~X11Platform() = default;

std::unique_ptr<NativeWindow> X11Platform::CreateNativeWindow(const WindowStyle& style,
                                                              WindowListener* listener) {
  const WindowRooms rooms{dispatch_, overlays_,           deferred_, input_method_,
                          cursors_,  desktop_.Drawings(), scale_};
  return std::make_unique<X11Window>(conn_, rooms, style, listener, options_.shm);
}

gfx::Color X11Platform::SysColor(SystemColor c) {
  // X has no system colours: the classic 3-D scheme the forms were designed in.
  return ClassicColor(c);
}

}  // namespace x11
}  // namespace platform
