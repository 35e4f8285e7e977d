#pragma once
// Which monitors the X server's answers describe, and the work area of each: the rules apart
// from the reads (x11_monitors.cpp), so they hold without a server.
//
// RandR 1.5 names the monitors and marks the primary one. A server that joins several X
// screens with Xinerama keeps a RandR of its first screen only, which then tells one monitor
// where Xinerama knows the heads of all: there the heads are the truth. Without either the
// root is the one monitor.
#include <optional>
#include <vector>

#include "platform/desktop.h"

namespace platform::x11 {

struct MonitorReport {
  // RandR's active monitors in the server's order; nothing when the server lacks RandR 1.5.
  std::optional<std::vector<Monitor>> randr;
  // The Xinerama heads while the extension is active; head 0 counts as the primary one.
  std::vector<Rect> xinerama;
  Rect root;
};

// Whether the report is of a server that joins several X screens with Xinerama, whose RandR
// (where it has one) speaks for the first screen only. Such a server also keeps a drawing on
// the root off every screen but the first while a DAMAGE object watches the root.
bool JoinsScreens(const MonitorReport& report);

// The monitors, the primary one first and the only one marked so; never empty. A monitor of
// no size is left out. Each work area is the monitor's whole area (WithWorkArea narrows it).
std::vector<Monitor> ChooseMonitors(const MonitorReport& report);

// `monitors` with each work area the part of the window manager's work area (_NET_WORKAREA,
// one rectangle for the whole desktop, without the docks and task bars) on that monitor. A
// monitor the work area does not reach keeps its whole area: a window manager that tells
// the area of the primary monitor only has said nothing about the others.
std::vector<Monitor> WithWorkArea(std::vector<Monitor> monitors,
                                  const std::optional<Rect>& work_area);

}  // namespace platform::x11
