// Which monitors the server's answers make, and the work area left on each.
#include "platform/x11/x11_monitor_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tests/lib/monitor_layouts.h"

namespace platform::x11 {
namespace {

constexpr Rect kRoot{0, 0, 2560, 1024};
constexpr Rect kLeft{0, 0, 1280, 1024}, kRight{1280, 0, 2560, 1024};

Monitor Whole(Rect area, bool primary = false) {
  return {.area = area, .work_area = area, .primary = primary};
}

TEST(MonitorRules, RandrFirstThenXineramaThenTheRoot) {
  struct Case {
    const char* name;
    MonitorReport report;
    std::vector<Monitor> monitors;
  };
  const Case cases[] = {
      {.name = "RandR's primary monitor comes first, the only one marked",
       .report = {.randr = std::vector<Monitor>{{.area = kLeft}, {.area = kRight, .primary = true}},
                  .xinerama = {kLeft, kRight},
                  .root = kRoot},
       .monitors = {Whole(kRight, true), Whole(kLeft)}},
      {.name = "without a primary one RandR's first counts",
       .report = {.randr = std::vector<Monitor>{{.area = kRight}, {.area = kLeft}}, .root = kRoot},
       .monitors = {Whole(kRight, true), Whole(kLeft)}},
      {.name = "a RandR of the first screen only gives way to Xinerama's heads",
       .report = {.randr = std::vector<Monitor>{{.area = kLeft, .primary = true}},
                  .xinerama = {kLeft, kRight},
                  .root = kRoot},
       .monitors = {Whole(kLeft, true), Whole(kRight)}},
      {.name = "no RandR 1.5",
       .report = {.xinerama = {kRight, kLeft}, .root = kRoot},
       .monitors = {Whole(kRight, true), Whole(kLeft)}},
      {.name = "RandR without monitors",
       .report = {.randr = std::vector<Monitor>{}, .xinerama = {kLeft}, .root = kRoot},
       .monitors = {Whole(kLeft, true)}},
      {.name = "monitors of no size are left out",
       .report = {.randr = std::vector<Monitor>{{.area = {100, 100, 100, 900}, .primary = true},
                                                {.area = kRight}},
                  .root = kRoot},
       .monitors = {Whole(kRight, true)}},
      {.name = "nothing told: the root",
       .report = {.root = kRoot},
       .monitors = {Whole(kRoot, true)}},
      {.name = "only monitors of no size: the root",
       .report = {.randr = std::vector<Monitor>{{.area = {5, 5, 5, 5}}}, .root = kRoot},
       .monitors = {Whole(kRoot, true)}},
      {.name = "negative origins stay as told",
       .report = {.randr = std::vector<Monitor>{{.area = {-1280, -200, 0, 824}},
                                                {.area = kLeft, .primary = true}},
                  .root = kRoot},
       .monitors = {Whole(kLeft, true), Whole({-1280, -200, 0, 824})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChooseMonitors(c.report), c.monitors);
  }
}

TEST(MonitorRules, OnlyXineramaHeadsBeyondRandrsMonitorsAreJoinedScreens) {
  struct Case {
    const char* name;
    MonitorReport report;
    bool joins;
  };
  const std::vector<Monitor> one{{.area = kLeft}}, two{{.area = kLeft}, {.area = kRight}};
  const Case cases[] = {
      {.name = "RandR of the first screen, two heads",
       .report = {.randr = one, .xinerama = {kLeft, kRight}},
       .joins = true},
      {.name = "two heads, no RandR 1.5", .report = {.xinerama = {kLeft, kRight}}, .joins = true},
      {.name = "RandR's own heads",
       .report = {.randr = two, .xinerama = {kLeft, kRight}},
       .joins = false},
      {.name = "one head", .report = {.randr = one, .xinerama = {kLeft}}, .joins = false},
      {.name = "no Xinerama", .report = {.randr = one}, .joins = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JoinsScreens(c.report), c.joins);
  }
}

TEST(MonitorRules, TheWorkAreaIsCutToEachMonitorAndMissesNone) {
  struct Case {
    const char* name;
    std::optional<Rect> work_area;
    Rect left, right;  // the work areas that result
  };
  const Case cases[] = {
      {.name = "none told", .work_area = std::nullopt, .left = kLeft, .right = kRight},
      {.name = "a task bar along the bottom of both",
       .work_area = Rect{0, 0, 2560, 994},
       .left = {0, 0, 1280, 994},
       .right = {1280, 0, 2560, 994}},
      {.name = "a dock on the left monitor's left edge",
       .work_area = Rect{64, 0, 2560, 1024},
       .left = {64, 0, 1280, 1024},
       .right = kRight},
      {.name = "the primary monitor's alone",
       .work_area = Rect{0, 30, 1280, 1024},
       .left = {0, 30, 1280, 1024},
       .right = kRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Monitor> got = WithWorkArea({Whole(kLeft, true), Whole(kRight)}, c.work_area);
    EXPECT_EQ(got, (std::vector<Monitor>{{.area = kLeft, .work_area = c.left, .primary = true},
                                         {.area = kRight, .work_area = c.right}}));
  }
}

}  // namespace
}  // namespace platform::x11
