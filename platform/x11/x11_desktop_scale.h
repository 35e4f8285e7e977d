#pragma once
// The scale the desktop asks of its programs: the Xft.dpi resource in the root window's
// RESOURCE_MANAGER property (what `xrdb` loads, and what desktops set from their scaling
// setting), 96 without one. One value for every monitor, as X resources have no other. A
// change of the property while we run reaches every window of ours as a change of DPI.
#include <optional>
#include <string_view>

#include "platform/x11/x11_event_sink.h"

namespace platform::x11 {

class Connection;
class Dispatcher;

// The Xft.dpi value of a resource string ("Xft.dpi:\t192\n..."), rounded to whole dots per
// inch; nothing when the string holds none, or none that is a sensible DPI.
std::optional<unsigned> XftDpiFromResources(std::string_view resources);

class DesktopScale final : public EventSink {
 public:
  DesktopScale(Connection& conn, Dispatcher& dispatch);
  ~DesktopScale() override;
  DesktopScale(const DesktopScale&) = delete;
  DesktopScale& operator=(const DesktopScale&) = delete;

  unsigned Dpi() const { return dpi_; }
  // Sees every event: a new RESOURCE_MANAGER is read, and a new DPI told to our windows.
  void HandleEvent(XEvent& ev) override;

 private:
  unsigned Read();

  Connection& conn_;
  Dispatcher& dispatch_;
  unsigned dpi_ = 96;
};

}  // namespace platform::x11
