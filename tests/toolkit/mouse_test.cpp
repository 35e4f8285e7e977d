// Pointer dispatch: capture, clicks, releases of the other buttons, enter and leave,
// double clicks, disabled controls, cursors.
#include "toolkit_fixture.h"

namespace tk::test {
namespace {

using platform::MouseButton;
using Log = std::vector<std::string>;

class MouseTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    form = ShownForm(100, 100, 200, 150);
    p = new Probe(form, &log, "p");
    p->SetBounds(10, 10, 40, 30);
    p->SetParent(form);
    q = new Probe(form, &log, "q");
    q->SetBounds(100, 10, 40, 30);
    q->SetParent(form);
    app->ProcessMessages();
  }
  // Drops enter and leave lines, for the cases about presses.
  Log Presses() const {
    Log out;
    for (const auto& l : log) {
      if (l.find("enter") == std::string::npos && l.find("leave") == std::string::npos) {
        out.push_back(l);
      }
    }
    return out;
  }

  TForm* form = nullptr;
  Probe* p = nullptr;
  Probe* q = nullptr;
  Log log;
};

struct PressCase {
  const char* name;
  MouseButton button;
  bool x_grab;              // the window system grabs the pointer on every press
  platform::Point release;  // screen point of the release
  Log expected;
};

class PressReleaseTest : public MouseTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressReleaseTest, ReleasesReachTheRightControl) {
  const PressCase& c = GetParam();
  fake.SetImplicitGrab(c.x_grab);
  MoveTo(p, 5, 6);
  fake.Press(c.button);
  fake.MoveMouse(c.release);
  fake.Release(c.button);
  EXPECT_EQ(Presses(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PressReleaseTest,
    ::testing::Values(
        // A left press and release on the control: the click comes before the release.
        PressCase{"LeftOnControl",
                  MouseButton::kLeft,
                  false,
                  {120, 120},
                  {"p: down L 5,6", "p: click", "p: up L 10,10"}},
        // Captured: the release reaches the control far away, in its own coordinates.
        PressCase{"LeftFarOutside",
                  MouseButton::kLeft,
                  false,
                  {900, 700},
                  {"p: down L 5,6", "p: up L 790,590"}},
        PressCase{"LeftLeftAndAbove",
                  MouseButton::kLeft,
                  false,
                  {50, 60},
                  {"p: down L 5,6", "p: up L -60,-50"}},
        PressCase{"LeftOntoOtherControl",
                  MouseButton::kLeft,
                  false,
                  {205, 115},
                  {"p: down L 5,6", "p: up L 95,5"}},
        PressCase{"LeftFarOutsideWithGrab",
                  MouseButton::kLeft,
                  true,
                  {900, 700},
                  {"p: down L 5,6", "p: up L 790,590"}},
        // Right and middle capture nothing: the release counts only over a control.
        PressCase{"RightOnControl",
                  MouseButton::kRight,
                  false,
                  {120, 120},
                  {"p: down R 5,6", "p: up R 10,10"}},
        PressCase{"RightOnBareForm", MouseButton::kRight, false, {170, 150}, {"p: down R 5,6"}},
        PressCase{"RightOutside", MouseButton::kRight, false, {900, 700}, {"p: down R 5,6"}},
        PressCase{"RightOutsideWithGrab", MouseButton::kRight, true, {900, 700}, {"p: down R 5,6"}},
        PressCase{"MiddleOnOtherControl",
                  MouseButton::kMiddle,
                  false,
                  {205, 115},
                  {"p: down M 5,6", "q: up M 5,5"}},
        PressCase{
            "MiddleOutsideWithGrab", MouseButton::kMiddle, true, {20, 20}, {"p: down M 5,6"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MouseTest, DraggingOutAndBackInStillClicks) {
  MoveTo(p, 1, 1);
  fake.Press(MouseButton::kLeft);
  fake.MoveMouse({700, 500});
  MoveTo(p, 2, 2);
  fake.Release(MouseButton::kLeft);
  EXPECT_EQ(Presses(), (Log{"p: down L 1,1", "p: click", "p: up L 2,2"}));
}

TEST_F(MouseTest, ACaptureTakenAwayEndsThePressWithAReleaseButNoClick) {
  MoveTo(p, 1, 1);
  fake.Press(MouseButton::kLeft);
  MoveTo(p, 3, 4);  // a release here would click
  fake.TakeCaptureAway();
  EXPECT_EQ(Presses(), (Log{"p: down L 1,1", "p: up L 3,4"}));
  // The button comes up over the control later: the press ended already, so no click.
  log.clear();
  fake.Release(MouseButton::kLeft);
  EXPECT_EQ(Presses(), (Log{"p: up L 3,4"}));
  // The next click goes where it points.
  log.clear();
  MoveTo(q, 2, 2);
  fake.Click();
  EXPECT_EQ(Presses(), (Log{"q: down L 2,2", "q: click", "q: up L 2,2"}));
}

TEST_F(MouseTest, CapturedMovesArriveWhereverThePointerIs) {
  p->log_moves = true;
  MoveTo(p, 1, 1);
  fake.Press(MouseButton::kLeft);
  log.clear();
  fake.MoveMouse({0, 0});
  fake.MoveMouse({1000, 10});
  EXPECT_EQ(Presses(), (Log{"p: move -110,-110", "p: move 890,-100"}));
  EXPECT_EQ(fake.CaptureWindow(), form->Handle()->Id());
  fake.Release(MouseButton::kLeft);
  EXPECT_EQ(fake.CaptureWindow(), platform::kNoWindow);
}

TEST_F(MouseTest, NoCaptureWithoutTheStyle) {
  p->SetStyle(csClickEvents);
  MoveTo(p, 1, 1);
  fake.Press(MouseButton::kLeft);
  fake.MoveMouse({900, 700});
  fake.Release(MouseButton::kLeft);
  EXPECT_EQ(Presses(), (Log{"p: down L 1,1"}));
}

TEST_F(MouseTest, NoClickWithoutTheStyle) {
  p->SetStyle(csCaptureMouse);
  MoveTo(p, 1, 1);
  fake.Click();
  EXPECT_EQ(Presses(), (Log{"p: down L 1,1", "p: up L 1,1"}));
}

TEST_F(MouseTest, EnterAndLeaveOncePerCrossing) {
  fake.MoveMouse({105, 105});  // bare form
  MoveTo(p, 1, 1);
  MoveTo(p, 2, 2);
  MoveTo(p, 30, 20);
  MoveTo(q, 1, 1);             // straight from p onto q
  fake.MoveMouse({150, 200});  // bare form between them
  fake.MoveMouse({2, 2});      // out of the window altogether
  MoveTo(p, 3, 3);
  fake.MoveMouse({600, 600});
  EXPECT_EQ(log, (Log{"p: enter", "p: leave", "q: enter", "q: leave", "p: enter", "p: leave"}));
}

TEST_F(MouseTest, LeavingWhileCapturedStillCountsOnce) {
  MoveTo(p, 1, 1);
  fake.Press(MouseButton::kLeft);
  MoveTo(q, 1, 1);
  fake.MoveMouse({900, 700});
  fake.Release(MouseButton::kLeft);
  MoveTo(p, 1, 1);
  Log crossings;
  for (const auto& l : log) {
    if (l.find("enter") != std::string::npos || l.find("leave") != std::string::npos) {
      crossings.push_back(l);
    }
  }
  EXPECT_EQ(crossings, (Log{"p: enter", "p: leave", "q: enter", "q: leave", "p: enter"}));
}

TEST_F(MouseTest, ADoubleClickIsASecondPressWithTheDoubleFlag) {
  MoveTo(p, 4, 4);
  fake.Click();
  fake.Clock().AdvanceMs(100);
  fake.Click();
  EXPECT_EQ(Presses(), (Log{"p: down L 4,4", "p: click", "p: up L 4,4", "p: dblclick",
                            "p: down L 4,4 dbl", "p: up L 4,4"}));
}

TEST_F(MouseTest, TooSlowOrTooFarIsNoDoubleClick) {
  MoveTo(p, 4, 4);
  fake.Click();
  fake.Clock().AdvanceMs(501);
  fake.Click();
  MoveTo(p, 20, 20);
  fake.Clock().AdvanceMs(10);
  fake.Click();
  for (const auto& l : log) EXPECT_EQ(l.find("dbl"), std::string::npos) << l;
}

TEST_F(MouseTest, AThirdQuickPressStartsOverAndIsNoDoubleClick) {
  MoveTo(p, 4, 4);
  fake.Click();
  fake.Click();
  fake.Click();
  int doubles = 0;
  for (const auto& l : log) doubles += l == "p: down L 4,4 dbl";
  EXPECT_EQ(doubles, 1);
}

TEST_F(MouseTest, WithoutTheDoubleClickStyleTheSecondPressIsPlain) {
  p->SetStyle(csCaptureMouse | csClickEvents);
  MoveTo(p, 4, 4);
  fake.Click();
  fake.Click();
  EXPECT_EQ(Presses(), (Log{"p: down L 4,4", "p: click", "p: up L 4,4", "p: down L 4,4", "p: click",
                            "p: up L 4,4"}));
}

TEST_F(MouseTest, ADisabledControlTakesNothingButCoversWhatIsBelow) {
  auto* cover = new Probe(form, &log, "cover");
  cover->SetBounds(0, 0, 60, 60);  // over p
  cover->SetParent(form);
  cover->SetEnabled(false);
  Log form_events;
  form->OnMouseDown = TMouseEvent(
      [&](TObject*, TMouseButton, TShiftState, int, int) { form_events.push_back("form down"); });
  MoveTo(p, 5, 5);
  fake.Click();
  EXPECT_TRUE(log.empty()) << log.front();
  EXPECT_TRUE(form_events.empty());
}

TEST_F(MouseTest, TheBareFormGetsItsOwnEvents) {
  Log events;
  form->OnMouseDown = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int x, int y) {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  });
  form->OnClick = TNotifyEvent([&](TObject*) { events.push_back("click"); });
  fake.MoveMouse({170, 150});
  fake.Click();
  EXPECT_EQ(events, (Log{"down 70,50", "click"}));
  EXPECT_TRUE(Presses().empty());
}

TEST_F(MouseTest, TheCursorIsThatOfTheControlUnderThePointer) {
  p->SetCursor(crHandPoint);
  MoveTo(p, 1, 1);
  EXPECT_EQ(Win(form)->CurrentCursor(), platform::Cursor::kHandPoint);
  MoveTo(q, 1, 1);
  EXPECT_EQ(Win(form)->CurrentCursor(), platform::Cursor::kArrow);
}

TEST_F(MouseTest, AControlFreedByItsClickHandlerGetsNoRelease) {
  p->OnClick = TNotifyEvent([this](TObject*) {
    // Everything the handler needs is read before the control (which holds this handler)
    // goes.
    Probe* doomed = p;
    p = nullptr;
    delete doomed;
  });
  MoveTo(p, 1, 1);
  fake.Click();
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Presses(), (Log{"p: down L 1,1", "p: click"}));
  // The form forgot it: further input goes nowhere near it.
  fake.MoveMouse({115, 115});
  fake.Click();
}

}  // namespace
}  // namespace tk::test
