// The rectangle given to a window so that its visible frame lands where the user asked: the
// invisible borders go back around it, and figures near the ends of an int stay at the ends
// instead of wrapping round.
#include <gtest/gtest.h>

#include <climits>

#include "platform/win32/win32_dwm.h"

namespace platform::win32 {
namespace {

TEST(OuterForVisibleTest, BordersGoBackAroundTheWantedRectangleWithoutWrapping) {
  // Invisible borders of 7 left, 0 top, 7 right, 7 bottom, as Windows 10 draws them.
  const Rect outer{93, 100, 507, 407};
  const Rect visible{100, 100, 500, 400};
  struct Case {
    const char* what;
    Rect wanted;
    Rect given;
  };
  const Case cases[] = {
      {.what = "an ordinary size", .wanted = {10, 20, 310, 220}, .given = {3, 20, 317, 227}},
      {.what = "edges at the largest int",
       .wanted = {INT_MAX - 3, INT_MAX, INT_MAX, INT_MAX},
       .given = {INT_MAX - 10, INT_MAX, INT_MAX, INT_MAX}},
      {.what = "edges at the smallest int",
       .wanted = {INT_MIN, INT_MIN, INT_MIN + 2, INT_MIN},
       .given = {INT_MIN, INT_MIN, INT_MIN + 9, INT_MIN + 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect r = OuterForVisible(c.wanted, outer, visible);
    EXPECT_EQ(r.left, c.given.left);
    EXPECT_EQ(r.top, c.given.top);
    EXPECT_EQ(r.right, c.given.right);
    EXPECT_EQ(r.bottom, c.given.bottom);
  }
}

}  // namespace
}  // namespace platform::win32
