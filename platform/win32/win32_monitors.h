#pragma once
// The monitors of the virtual screen and the DPI of each. Windows counts them on one
// virtual screen whose origin is the primary monitor's top left corner, so a monitor left
// of or above the primary one has negative coordinates.
#include <vector>

#include "platform/desktop.h"
#include "platform/win32/win32_system_library.h"

namespace platform::win32 {

// The monitors as the desktop gives them: the primary one first, the others in the order
// they were listed. Where none is marked primary, the one that holds the origin is (the
// primary monitor's corner is there); failing that, the first listed.
std::vector<Monitor> InDesktopOrder(std::vector<Monitor> listed);

// What the system says about its monitors. GetDpiForMonitor (shcore, from Windows 8.1 on)
// is looked up at run time; where it is missing every monitor has the system's DPI, which
// is then every window's.
class SystemMonitors {
 public:
  SystemMonitors();
  SystemMonitors(const SystemMonitors&) = delete;
  SystemMonitors& operator=(const SystemMonitors&) = delete;

  // The DPI of the monitor (an HMONITOR) for a window aware of each monitor's DPI.
  unsigned DpiOf(void* monitor) const;
  // The DPI of the monitor that holds most of `area` (screen pixels), or of the nearest.
  unsigned DpiAt(const Rect& area) const;
  // Every monitor in desktop order; empty when the system lists none.
  std::vector<Monitor> List() const;

 private:
  SystemLibrary shcore_;
  void* dpi_for_monitor_ = nullptr;
};

}  // namespace platform::win32
