#pragma once
// Desktops of several monitors for the placement tests on the fake desktop, what a window
// placed on one must satisfy, and how a monitor shows in a failing check. Every layout has a task
// bar or dock somewhere, so a work area differs from its monitor, and lists its monitors in an
// order of its own (the primary one not always first).
//
//   for (const kest_test::MonitorLayout& layout : kest_test::MonitorLayouts()) {
//     SCOPED_TRACE(layout.name);
//     fake_.Desk().SetMonitors(layout.monitors);
//     ... EXPECT_TRUE(kest_test::WhollyOn(window, layout.Primary().area));
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace platform {
// How a failing check shows a monitor.
inline void PrintTo(const Monitor& m, std::ostream* os) {
  *os << "{" << m.area.left << "," << m.area.top << "-" << m.area.right << "," << m.area.bottom
      << " work " << m.work_area.left << "," << m.work_area.top << "-" << m.work_area.right << ","
      << m.work_area.bottom << (m.primary ? " primary" : "") << "}";
}
}  // namespace platform

namespace kest_test {

struct MonitorLayout {
  const char* name;
  std::vector<platform::Monitor> monitors;
  const platform::Monitor& Primary() const {
    return *std::find_if(monitors.begin(), monitors.end(),
                         [](const platform::Monitor& m) { return m.primary; });
  }
};

inline std::vector<MonitorLayout> MonitorLayouts() {
  return {
      {.name = "two side by side, a task bar on the left one",
       .monitors = {{.area = {0, 0, 1280, 1024}, .work_area = {0, 0, 1280, 984}, .primary = true},
                    {.area = {1280, 0, 2560, 1024}, .work_area = {1280, 0, 2560, 1024}}}},
      {.name = "one above the primary one, a top bar on the primary one",
       .monitors = {{.area = {0, -1024, 1280, 0}, .work_area = {0, -1024, 1280, 0}},
                    {.area = {0, 0, 1920, 1080},
                     .work_area = {0, 28, 1920, 1080},
                     .primary = true}}},
      {.name = "one left of the primary one at negative coordinates",
       .monitors = {{.area = {-1280, -200, 0, 824}, .work_area = {-1280, -200, 0, 784}},
                    {.area = {0, 0, 1600, 900}, .work_area = {0, 0, 1600, 860}, .primary = true}}},
      {.name = "three of different sizes, the small primary one in the middle",
       .monitors = {{.area = {1024, -300, 3584, 1140}, .work_area = {1024, -300, 3584, 1140}},
                    {.area = {0, 0, 1024, 768}, .work_area = {48, 0, 1024, 768}, .primary = true},
                    {.area = {-1080, 0, 0, 1920}, .work_area = {-1080, 0, 0, 1880}}}},
  };
}

// Points 2 pixels inside each edge and corner of `r`, and its centre.
struct NamedPoint {
  std::string name;
  gfx::Point at;
};
inline std::vector<NamedPoint> NearEachEdge(const gfx::Rect& r) {
  const int l = r.left + 2, t = r.top + 2, rt = r.right - 3, b = r.bottom - 3;
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  return {{"left", {l, cy}},       {"right", {rt, cy}},       {"top", {cx, t}},
          {"bottom", {cx, b}},     {"top left", {l, t}},      {"top right", {rt, t}},
          {"bottom left", {l, b}}, {"bottom right", {rt, b}}, {"centre", {cx, cy}}};
}

inline std::string Show(const gfx::Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Whether `window` lies wholly inside `area`.
inline ::testing::AssertionResult WhollyOn(const gfx::Rect& window, const gfx::Rect& area) {
  if (!window.Empty() && window.Intersect(area) == window) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Show(window) << " is not wholly on " << Show(area);
}

// Whether `window` stands where the centring formula of the forms puts a window of its size
// on `area`: half the area's size less half the window's, each halved toward zero.
inline ::testing::AssertionResult CentredOn(const gfx::Rect& window, const gfx::Rect& area) {
  const gfx::Point want{area.left + area.Width() / 2 - window.Width() / 2,
                        area.top + area.Height() / 2 - window.Height() / 2};
  if (window.left == want.x && window.top == want.y) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Show(window) << " is not centred on " << Show(area) << " (wanted its top left at "
         << want.x << "," << want.y << ")";
}

}  // namespace kest_test
