// The monitors as the desktop gives them, from what the monitor API lists: the primary one
// first, exactly one primary, the others in the order listed, negative origins as they are.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/win32_monitors.h"

namespace platform::win32 {
namespace {

Monitor At(int left, int top, int width, int height, bool primary = false, unsigned dpi = 96) {
  const Rect area = Rect::FromSize(left, top, width, height);
  return {.area = area,
          .work_area = {area.left, area.top, area.right, area.bottom - 40},
          .primary = primary,
          .dpi = dpi};
}

TEST(MonitorOrderTest, PrimaryFirstOnlyOnePrimaryTheRestAsListed) {
  struct Case {
    const char* what;
    std::vector<Monitor> listed;
    std::vector<Monitor> given;
  };
  const Monitor left_of = At(-1280, 0, 1280, 1024, false, 144);
  const Monitor above = At(0, -1080, 1920, 1080, false, 192);
  const Monitor primary = At(0, 0, 1920, 1080, true, 120);
  const Monitor right_of = At(1920, 0, 2560, 1440);
  const Monitor unmarked = At(0, 0, 1920, 1080, false, 120);
  Monitor x = primary;
  x.primary = false;
  Monitor promoted_left = left_of;
  promoted_left.primary = true;
  const Case cases[] = {
      {.what = "the primary listed after one at a negative origin",
       .listed = {left_of, primary, right_of},
       .given = {primary, left_of, right_of}},
      {.what = "one above the primary", .listed = {above, primary}, .given = {primary, above}},
      {.what = "the primary already first",
       .listed = {primary, right_of, left_of},
       .given = {primary, right_of, left_of}},
      {.what = "none marked: the one holding the origin",
       .listed = {left_of, unmarked, above},
       .given = {primary, left_of, above}},
      {.what = "none marked and none at the origin: the first listed",
       .listed = {left_of, right_of},
       .given = {promoted_left, right_of}},
      {.what = "two marked: the first of them",
       .listed = {right_of, primary, promoted_left},
       .given = {primary, right_of, left_of}},
      {.what = "one monitor", .listed = {primary}, .given = {primary}},
      {.what = "none listed", .listed = {}, .given = {}},
  };
  (void)x;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(InDesktopOrder(c.listed), c.given);
  }
}

}  // namespace
}  // namespace platform::win32
