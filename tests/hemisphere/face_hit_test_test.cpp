#include "components/hemisphere/face_hit_test.h"

#include <gtest/gtest.h>

namespace hemi {
namespace {

bool OnDefaultFace(int x, int y) {
  return IsOnFace(x, y, 25, 25, 2, hbLowered, hbNone);
}

TEST(FaceHitTest, DefaultButtonRowAndColumnLimits) {
  for (int x = 0; x < 25; ++x) {
    EXPECT_EQ(OnDefaultFace(x, 12), x >= 3 && x <= 22) << "x " << x;
  }
  EXPECT_FALSE(OnDefaultFace(12, 2));
  EXPECT_TRUE(OnDefaultFace(12, 3));
}

// With an even size the centre falls on a pixel, and the rim itself is on the face.
TEST(FaceHitTest, RimPointsAreOnTheFace) {
  EXPECT_TRUE(IsOnFace(2, 12, 24, 24, 2, hbLowered, hbNone));
  EXPECT_TRUE(IsOnFace(22, 12, 24, 24, 2, hbLowered, hbNone));
  EXPECT_TRUE(IsOnFace(12, 2, 24, 24, 2, hbLowered, hbNone));
  EXPECT_FALSE(IsOnFace(1, 12, 24, 24, 2, hbLowered, hbNone));
  EXPECT_FALSE(IsOnFace(23, 12, 24, 24, 2, hbLowered, hbNone));
}

TEST(FaceHitTest, DefaultButtonHas332FacePixels) {
  int on = 0;
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) on += OnDefaultFace(x, y) ? 1 : 0;
  }
  EXPECT_EQ(on, 332);
}

struct InsetCase {
  THemisphereBevel outer;
  THemisphereBevel inner;
  int inset;
};

// The inset counts each ring present; which kind it is does not matter.
TEST(FaceHitTest, InsetCountsEachRingPresent) {
  const InsetCase cases[] = {
      {hbNone, hbNone, 0},      {hbLowered, hbNone, 3},  {hbNone, hbRaised, 3},
      {hbRaised, hbLowered, 6}, {hbRaised, hbRaised, 6},
  };
  for (const InsetCase& c : cases) {
    // On row 20 of a 41 x 41 button (centre 20.5) the face holds x = inset + 1 ... 40 - inset.
    const int first = c.inset + 1;
    const int last = 40 - c.inset;
    EXPECT_FALSE(IsOnFace(first - 1, 20, 41, 41, 3, c.outer, c.inner)) << c.inset;
    EXPECT_TRUE(IsOnFace(first, 20, 41, 41, 3, c.outer, c.inner)) << c.inset;
    EXPECT_TRUE(IsOnFace(last, 20, 41, 41, 3, c.outer, c.inner)) << c.inset;
    EXPECT_FALSE(IsOnFace(last + 1, 20, 41, 41, 3, c.outer, c.inner)) << c.inset;
  }
}

TEST(FaceHitTest, FaceShrunkToNothingHasNoInside) {
  // 4 x 10 with an inset of 2: the half width equals the inset.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_FALSE(IsOnFace(x, y, 4, 10, 2, hbLowered, hbNone));
  }
  EXPECT_FALSE(IsOnFace(2, 2, 4, 4, 1, hbLowered, hbRaised));  // the exact centre too
}

}  // namespace
}  // namespace hemi
