#include "platform/x11/x11_platform.h"

#include <cstdio>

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

X11Platform::X11Platform(const X11Options& options)
    : options_(options), conn_(options.display), loop_(conn_), desktop_(conn_) {}

X11Platform::~X11Platform() = default;

std::unique_ptr<NativeWindow> X11Platform::CreateNativeWindow(const WindowStyle& style,
                                                              WindowListener* listener) {
  return std::make_unique<X11Window>(conn_, style, listener, options_.shm);
}

gfx::Color X11Platform::SysColor(SystemColor c) {
  // X has no system colours: the classic 3-D scheme the forms were designed in.
  switch (c) {
    case SystemColor::kBtnFace:
      return 0xC0C0C0;
    case SystemColor::kBtnShadow:
      return 0x808080;
    case SystemColor::kBtnHighlight:
      return 0xFFFFFF;
    case SystemColor::kBtnText:
      return 0x000000;
    case SystemColor::k3DDkShadow:
      return 0x000000;
    case SystemColor::k3DLight:
      return 0xC0C0C0;
    case SystemColor::kWindow:
      return 0xFFFFFF;
    case SystemColor::kWindowText:
      return 0x000000;
    case SystemColor::kHighlight:
      return gfx::MakeColor(0, 0, 128);
    case SystemColor::kHighlightText:
      return 0xFFFFFF;
    case SystemColor::kGrayText:
      return 0x808080;
    case SystemColor::kInfoBk:
      return gfx::MakeColor(255, 255, 225);
    case SystemColor::kInfoText:
      return 0x000000;
    case SystemColor::kMenu:
      return 0xC0C0C0;
    case SystemColor::kMenuText:
      return 0x000000;
    case SystemColor::kWindowFrame:
      return 0x000000;
  }
  return 0;
}

}  // namespace x11
}  // namespace platform
