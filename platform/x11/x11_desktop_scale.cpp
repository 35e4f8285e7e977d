#include "platform/x11/x11_desktop_scale.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_window.h"

namespace platform::x11 {
namespace {

constexpr double kMinDpi = 24;
constexpr double kMaxDpi = 960;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

}  // namespace

std::optional<unsigned> XftDpiFromResources(std::string_view resources) {
  std::optional<unsigned> found;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = Trim(line.substr(0, colon));
    if (name != "Xft.dpi" && name != "Xft*dpi") continue;
    const std::string_view value = Trim(line.substr(colon + 1));
    double dpi = 0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), dpi);
    if (ec != std::errc() || ptr != value.data() + value.size()) continue;
    if (!(dpi >= kMinDpi && dpi <= kMaxDpi)) continue;
    // The last one counts, as for the resource manager itself.
    found = static_cast<unsigned>(std::lround(dpi));
  }
  return found;
}

DesktopScale::DesktopScale(Connection& conn, Dispatcher& dispatch)
    : conn_(conn), dispatch_(dispatch) {
  conn_.RootEventsWanted().Want(this, PropertyChangeMask);
  dispatch_.AddWatcher(this);
  // The resources as Xlib read them when it connected: no round trip at the start. A change
  // in the moment between that read and the wish above is not heard; the next one is.
  const char* resources = XResourceManagerString(conn_.dpy());
  dpi_ = resources ? XftDpiFromResources(resources).value_or(96) : 96;
}

DesktopScale::~DesktopScale() {
  dispatch_.RemoveWatcher(this);
  conn_.RootEventsWanted().Want(this, 0);
}

unsigned DesktopScale::Read() {
  const auto bytes = conn_.GetProperty(conn_.root(), XA_RESOURCE_MANAGER, XA_STRING);
  if (!bytes) return 96;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  return XftDpiFromResources(text).value_or(96);
}

void DesktopScale::HandleEvent(XEvent& ev) {
  if (ev.type != PropertyNotify || ev.xproperty.window != conn_.root() ||
      ev.xproperty.atom != XA_RESOURCE_MANAGER) {
    return;
  }
  const unsigned dpi = Read();
  if (dpi == dpi_) return;
  dpi_ = dpi;
  // Collected first: a window that rescales may open or close others on the way.
  std::vector<X11Window*> windows;
  dispatch_.ForEachSink([&](EventSink* sink) {
    if (auto* w = dynamic_cast<X11Window*>(sink)) windows.push_back(w);
  });
  for (X11Window* w : windows) {
    if (dispatch_.IsOurs(w->Id())) w->DesktopDpiChanged(dpi);
  }
}

}  // namespace platform::x11
