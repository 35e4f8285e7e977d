#include "platform/x11/x11_session.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cctype>

namespace platform::x11 {

bool IsXWaylandOutputName(std::string_view name) {
  constexpr std::string_view kPrefix = "XWAYLAND";
  if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) return false;
  const std::string_view number = name.substr(kPrefix.size());
  return std::all_of(number.begin(), number.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

DesktopReach ReachOf(const ServerFacts& facts) {
  if (facts.xwayland_extension) return DesktopReach::kX11WindowsOnly;
  // An XWayland server names every output so; one output of another name is another server.
  const bool all_xwayland =
      !facts.output_names.empty() &&
      std::all_of(facts.output_names.begin(), facts.output_names.end(),
                  [](const std::string& n) { return IsXWaylandOutputName(n); });
  return all_xwayland ? DesktopReach::kX11WindowsOnly : DesktopReach::kWhole;
}

DrawingPath ChooseDrawingPath(DesktopReach reach, bool compositing, bool have_shape) {
  if (!have_shape) return DrawingPath::kRoot;
  return reach == DesktopReach::kX11WindowsOnly || compositing ? DrawingPath::kOverlay
                                                               : DrawingPath::kRoot;
}

ServerFacts ReadServerFacts(XDisplay* dpy, XWindow root) {
  ServerFacts facts;
  int opcode = 0, event_base = 0, error_base = 0;
  facts.xwayland_extension = XQueryExtension(dpy, "XWAYLAND", &opcode, &event_base, &error_base);
  if (facts.xwayland_extension) return facts;
  int major = 0, minor = 0;
  if (!XRRQueryExtension(dpy, &event_base, &error_base) || !XRRQueryVersion(dpy, &major, &minor) ||
      major < 1 || (major == 1 && minor < 3)) {
    return facts;
  }
  // The outputs as the server has them, without making it probe the hardware again.
  XRRScreenResources* res = XRRGetScreenResourcesCurrent(dpy, root);
  if (!res) return facts;
  for (int i = 0; i < res->noutput; ++i) {
    XRROutputInfo* info = XRRGetOutputInfo(dpy, res, res->outputs[i]);
    if (!info) continue;
    facts.output_names.emplace_back(info->name, static_cast<std::size_t>(info->nameLen));
    XRRFreeOutputInfo(info);
  }
  XRRFreeScreenResources(res);
  return facts;
}

}  // namespace platform::x11
