// The style painter on a plain bitmap: the 3-D colours land where classic dialogs have
// them. No application: system colours resolve to the classic scheme.
#include <gtest/gtest.h>

#include "toolkit/controls/style_painter.h"
#include "toolkit/graphics/color_resolve.h"

namespace tk {
namespace {

gfx::Color C(TColor c) {
  return ColorToRGB(c);
}

class PainterTest : public ::testing::Test {
 protected:
  PainterTest() : bmp_(20, 12) {
    bmp_.Canvas().Brush().SetColor(clBtnFace);
    bmp_.Canvas().FillRect({0, 0, 20, 12});
  }
  gfx::Color At(int x, int y) const { return bmp_.Image().Pixel(x, y); }
  TCanvas& Canvas() { return bmp_.Canvas(); }
  TBitmap bmp_;
};

TEST_F(PainterTest, RaisedAndSunkenBordersUseTheFourShades) {
  const gfx::Rect inner = style::DrawBorder(Canvas(), {0, 0, 20, 12}, style::Border::kRaised);
  EXPECT_EQ(inner, (gfx::Rect{2, 2, 18, 10}));
  EXPECT_EQ(At(0, 0), C(clBtnHighlight));
  EXPECT_EQ(At(19, 11), C(cl3DDkShadow));
  EXPECT_EQ(At(1, 1), C(cl3DLight));
  EXPECT_EQ(At(18, 10), C(clBtnShadow));
  EXPECT_EQ(At(19, 0), C(cl3DDkShadow));  // the top-right corner belongs to the dark side
  style::DrawBorder(Canvas(), {0, 0, 20, 12}, style::Border::kSunken);
  EXPECT_EQ(At(0, 0), C(clBtnShadow));
  EXPECT_EQ(At(1, 1), C(cl3DDkShadow));
  EXPECT_EQ(At(19, 11), C(clBtnHighlight));
  EXPECT_EQ(At(18, 10), C(cl3DLight));
}

TEST_F(PainterTest, BevelBoxAndFrameFollowTheirStyle) {
  style::PaintBevel(Canvas(), {0, 0, 20, 12}, style::BevelLine::kBox, /*raised=*/false);
  EXPECT_EQ(At(0, 0), C(clBtnShadow));
  EXPECT_EQ(At(19, 11), C(clBtnHighlight));
  EXPECT_EQ(At(5, 5), C(clBtnFace));  // a box is only its outline
  style::PaintBevel(Canvas(), {0, 0, 20, 12}, style::BevelLine::kBox, /*raised=*/true);
  EXPECT_EQ(At(0, 0), C(clBtnHighlight));
  EXPECT_EQ(At(19, 11), C(clBtnShadow));
  // The etched frame: a shadow line with a highlight line just inside and below it.
  style::PaintBevel(Canvas(), {0, 0, 20, 12}, style::BevelLine::kFrame, /*raised=*/false);
  EXPECT_EQ(At(5, 0), C(clBtnShadow));
  EXPECT_EQ(At(5, 1), C(clBtnHighlight));
  EXPECT_EQ(At(5, 10), C(clBtnShadow));
  EXPECT_EQ(At(5, 11), C(clBtnHighlight));
}

TEST_F(PainterTest, PressedButtonMovesItsContent) {
  const gfx::Rect up = style::PaintButtonFace(Canvas(), {0, 0, 20, 12}, {});
  const gfx::Rect down = style::PaintButtonFace(Canvas(), {0, 0, 20, 12}, {.pressed = true});
  EXPECT_EQ(down.left, up.left);
  EXPECT_EQ(down.top, up.top);
  EXPECT_EQ(At(0, 0), C(clBtnShadow));  // flat shadow frame when pushed in
  EXPECT_EQ(At(19, 11), C(clBtnShadow));
  style::PaintButtonFace(Canvas(), {0, 0, 20, 12}, {.is_default = true});
  EXPECT_EQ(At(0, 0), C(cl3DDkShadow));  // the default button's black outline
  EXPECT_EQ(At(1, 1), C(clBtnHighlight));
}

TEST_F(PainterTest, FocusRectangleIsDottedAndDrawingItTwiceRemovesIt) {
  const gfx::Image before = bmp_.Image();
  style::FocusRect(Canvas(), {2, 2, 18, 10});
  EXPECT_NE(At(2, 2), C(clBtnFace));
  EXPECT_EQ(At(3, 2), C(clBtnFace));  // dotted
  EXPECT_NE(At(4, 2), C(clBtnFace));
  EXPECT_EQ(At(8, 6), C(clBtnFace));  // only the outline
  style::FocusRect(Canvas(), {2, 2, 18, 10});
  EXPECT_TRUE(bmp_.Image() == before);
}

TEST_F(PainterTest, SpinButtonsSplitTheirRectangleAndShowArrows) {
  const gfx::Rect r{5, 0, 20, 12};
  EXPECT_EQ(style::SpinPartAt(r, {10, 2}), style::SpinPart::kUp);
  EXPECT_EQ(style::SpinPartAt(r, {10, 9}), style::SpinPart::kDown);
  EXPECT_EQ(style::SpinPartAt(r, {2, 9}), style::SpinPart::kNone);
  style::PaintSpinButtons(Canvas(), r, style::SpinPart::kNone, true);
  // Some pixels of each half are arrow-black.
  int up = 0, down = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 5; x < 20; ++x) {
      if (At(x, y) == C(clBtnText)) (y < 6 ? up : down)++;
    }
  }
  EXPECT_GE(up, 4);
  EXPECT_EQ(up, down);  // the same arrow, mirrored
}

}  // namespace
}  // namespace tk
