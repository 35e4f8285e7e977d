#include "platform/x11/x11_monitor_rules.h"

#include <algorithm>

namespace platform::x11 {

bool JoinsScreens(const MonitorReport& report) {
  return report.xinerama.size() > 1 &&
         (!report.randr || report.randr->size() < report.xinerama.size());
}

std::vector<Monitor> ChooseMonitors(const MonitorReport& report) {
  std::vector<Monitor> list;
  if (report.randr && !report.randr->empty() && !JoinsScreens(report)) {
    list = *report.randr;
  } else {
    for (const Rect& head : report.xinerama) list.push_back({.area = head});
  }
  std::erase_if(list, [](const Monitor& m) { return m.area.Empty(); });
  if (list.empty()) list.push_back({.area = report.root});
  auto primary = std::find_if(list.begin(), list.end(), [](const Monitor& m) { return m.primary; });
  if (primary == list.end()) primary = list.begin();
  std::rotate(list.begin(), primary, primary + 1);
  for (Monitor& m : list) {
    m.primary = &m == &list.front();
    m.work_area = m.area;
  }
  return list;
}

std::vector<Monitor> WithWorkArea(std::vector<Monitor> monitors,
                                  const std::optional<Rect>& work_area) {
  for (Monitor& m : monitors) {
    const Rect on_it = work_area ? m.area.Intersect(*work_area) : Rect{};
    m.work_area = on_it.Empty() ? m.area : on_it;
  }
  return monitors;
}

}  // namespace platform::x11
