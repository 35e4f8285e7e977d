#pragma once
// The monitors of the X screen as the server tells them now (rules in x11_monitor_rules.h).
//
// The list is read once and kept until RandR reports a change of the screen (a monitor
// plugged in, a layout set by xrandr), also while that report is still queued; the work area
// is read at every ask, since a dock may come and go at any time and its property costs one
// round trip where a hint or a menu opens.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_dispatch.h"
#include "platform/x11/x11_event_sink.h"

namespace platform::x11 {

// Whether the server joins several X screens into one with Xinerama (rules in
// x11_monitor_rules.h: JoinsScreens).
bool ServerJoinsScreens(XDisplay* dpy);

class X11Monitors final : public EventSink {
 public:
  X11Monitors(Connection& conn, Dispatcher& dispatch);
  ~X11Monitors() override;
  X11Monitors(const X11Monitors&) = delete;
  X11Monitors& operator=(const X11Monitors&) = delete;

  // The primary monitor first; never empty.
  std::vector<Monitor> List();
  // The same without the work areas, each its monitor whole: what centring needs, with no
  // questions about task bars.
  const std::vector<Monitor>& Heads();
  // Every event dispatched: a change of the screen makes the next List() read again.
  void HandleEvent(XEvent& ev) override;

 private:
  bool IsScreenChange(const XEvent& ev) const;
  std::vector<Monitor> ReadHeads();
  std::optional<Rect> ReadWorkArea();

  Connection& conn_;
  Dispatcher& dispatch_;
  bool randr_ = false;  // RandR 1.5, whose monitors are read and whose changes are heard
  int randr_event_ = 0;
  std::optional<std::vector<Monitor>> heads_;  // as last read
  std::size_t heads_queued_ = 0;               // changes queued at that read
};

}  // namespace platform::x11
