// Control basics: alignment, inheritance of font and colour, stacking, coordinates.
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

class ControlTest : public ToolkitTest {};

struct AlignCase {
  TAlign align;
  gfx::Rect expected;
};

class AlignTest : public ControlTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignTest, AlignedControlsFillTheirSideOfTheParent) {
  TForm* f = ShownForm(0, 0, 200, 100);
  auto* p = new Probe(f);
  p->SetBounds(10, 10, 30, 20);
  p->SetParent(f);
  p->SetAlign(GetParam().align);
  EXPECT_EQ(p->BoundsRect(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Sides, AlignTest,
                         ::testing::Values(AlignCase{alNone, {10, 10, 40, 30}},
                                           AlignCase{alTop, {0, 0, 200, 20}},
                                           AlignCase{alBottom, {0, 80, 200, 100}},
                                           AlignCase{alLeft, {0, 0, 30, 100}},
                                           AlignCase{alRight, {170, 0, 200, 100}},
                                           AlignCase{alClient, {0, 0, 200, 100}}));

TEST_F(ControlTest, AClientAlignedControlTakesWhatTheOthersLeave) {
  TForm* f = ShownForm(0, 0, 200, 100);
  auto* fill = new Probe(f);
  fill->SetParent(f);
  fill->SetAlign(alClient);
  auto* top = new Probe(f);
  top->SetBounds(0, 0, 5, 25);
  top->SetParent(f);
  top->SetAlign(alTop);
  EXPECT_EQ(fill->BoundsRect(), (gfx::Rect{0, 25, 200, 100}));
  f->SetClientHeight(150);
  EXPECT_EQ(fill->BoundsRect(), (gfx::Rect{0, 25, 200, 150})) << "follows the parent's size";
}

TEST_F(ControlTest, FontAndColourComeFromTheParentUntilSetOnTheControl) {
  TForm* f = ShownForm();
  auto* box = new FocusBox(f);
  box->SetParent(f);
  auto* p = new Probe(f);
  p->SetParent(box);
  TFont big;
  big.SetHeight(-24);
  big.SetColor(clYellow);
  f->SetFont(big);
  EXPECT_EQ(box->Font().Height(), -24);
  EXPECT_EQ(p->Font().Height(), -24) << "through the container";
  EXPECT_TRUE(p->ParentFont());
  f->SetColor(clBlack);
  EXPECT_EQ(p->Color(), clBlack);

  p->Font().SetStyle(fsBold);  // changed in place: the control's own from now on
  EXPECT_FALSE(p->ParentFont());
  big.SetHeight(-11);
  f->SetFont(big);
  EXPECT_EQ(p->Font().Height(), -24);
  p->SetParentFont(true);
  EXPECT_EQ(p->Font().Height(), -11);
  EXPECT_EQ(f->Canvas().Font().Height(), -11) << "the form's canvas writes in its font";

  p->SetColor(clRed);
  EXPECT_FALSE(p->ParentColor());
  f->SetColor(clWhite);
  EXPECT_EQ(p->Color(), clRed);
}

TEST_F(ControlTest, BringToFrontPutsAControlAboveItsSiblings) {
  TForm* f = ShownForm();
  auto* a = new Probe(f);
  a->SetBounds(0, 0, 50, 50);
  a->SetParent(f);
  auto* b = new Probe(f);
  b->SetBounds(0, 0, 50, 50);
  b->SetParent(f);
  EXPECT_EQ(f->ControlAtPos({10, 10}), b);
  a->BringToFront();
  EXPECT_EQ(f->ControlAtPos({10, 10}), a);
  EXPECT_EQ(f->Controls(f->ControlCount() - 1), a);
}

TEST_F(ControlTest, ScreenCoordinatesCountTheFormsFrame) {
  TForm* f = app->CreateForm<TForm>();
  f->SetBorderStyle(bsSingle);
  f->SetBounds(100, 50, 300, 200);
  f->Show();
  auto* p = new Probe(f);
  p->SetBounds(10, 20, 5, 5);
  p->SetParent(f);
  const gfx::Rect client = Win(f)->ClientRect();
  EXPECT_EQ(p->ClientToScreen({1, 2}), (gfx::Point{client.left + 11, client.top + 22}));
  EXPECT_EQ(p->ScreenToClient({client.left + 11, client.top + 22}), (gfx::Point{1, 2}));
  // Before the window existed the frame counted as nothing: the client size stays what
  // was set, and the frame comes around it.
  const gfx::Rect e = Win(f)->FrameExtents();
  EXPECT_EQ(client.left, 100 + e.left);
  EXPECT_EQ(f->ClientWidth(), 300);
  EXPECT_EQ(f->Width(), 300 + e.left + e.right);
  f->SetWidth(400);
  EXPECT_EQ(f->ClientWidth(), 400 - e.left - e.right) << "once it exists, Width is the outer size";
}

TEST_F(ControlTest, AMovedWindowKeepsItsControlsScreenPositionsRight) {
  TForm* f = ShownForm(100, 100, 200, 100);
  auto* p = new Probe(f);
  p->SetBounds(10, 10, 5, 5);
  p->SetParent(f);
  // Moved from outside (picked by a program that places windows): the window system
  // reports its new place.
  fake.Desk().SetWindowPos(f->Handle()->Id(), 300, 200, 200, 100);
  EXPECT_EQ(f->Left(), 300);
  EXPECT_EQ(p->ClientToScreen({0, 0}), (gfx::Point{310, 210}));
}

}  // namespace
}  // namespace tk::test
