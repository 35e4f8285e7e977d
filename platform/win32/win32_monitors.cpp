#include "platform/win32/win32_monitors.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/win32_dpi.h"

namespace platform::win32 {
namespace {

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI: what the user's scale setting gives
using DpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

struct Listing {
  const SystemMonitors* monitors;
  std::vector<Monitor> found;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM lp) {
  auto* listing = reinterpret_cast<Listing*>(lp);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& a = info.rcMonitor;
  const RECT& w = info.rcWork;
  listing->found.push_back(Monitor{.area = {a.left, a.top, a.right, a.bottom},
                                   .work_area = {w.left, w.top, w.right, w.bottom},
                                   .primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0,
                                   .dpi = listing->monitors->DpiOf(monitor)});
  return TRUE;
}

bool HoldsOrigin(const Monitor& m) {
  return m.area.left <= 0 && m.area.top <= 0 && m.area.right > 0 && m.area.bottom > 0;
}

}  // namespace

std::vector<Monitor> InDesktopOrder(std::vector<Monitor> listed) {
  if (listed.empty()) return listed;
  auto primary =
      std::find_if(listed.begin(), listed.end(), [](const Monitor& m) { return m.primary; });
  if (primary == listed.end()) primary = std::find_if(listed.begin(), listed.end(), HoldsOrigin);
  if (primary == listed.end()) primary = listed.begin();
  // One primary monitor, whatever the list said.
  for (Monitor& m : listed) m.primary = false;
  primary->primary = true;
  std::rotate(listed.begin(), primary, primary + 1);
  return listed;
}

SystemMonitors::SystemMonitors()
    : shcore_(L"shcore.dll"), dpi_for_monitor_(shcore_.Proc("GetDpiForMonitor")) {}

unsigned SystemMonitors::DpiOf(void* monitor) const {
  UINT x = 0;
  UINT y = 0;
  if (dpi_for_monitor_ != nullptr && monitor != nullptr &&
      reinterpret_cast<DpiForMonitorFn>(dpi_for_monitor_)(static_cast<HMONITOR>(monitor),
                                                          kEffectiveDpi, &x, &y) == S_OK &&
      x != 0) {
    return x;
  }
  return SystemDpi();
}

unsigned SystemMonitors::DpiAt(const Rect& area) const {
  const RECT r{area.left, area.top, area.right, area.bottom};
  return DpiOf(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST));
}

std::vector<Monitor> SystemMonitors::List() const {
  Listing listing{this, {}};
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&listing));
  return InDesktopOrder(std::move(listing.found));
}

}  // namespace platform::win32
