// Picking a window by dragging from the Window button: which window is picked, what the
// fields show, and what stands on the screen while and after the user drags.
#include <string>

#include "brennik_fixture.h"

namespace brennik_test {
namespace {

class Picking : public BrennikForm {
 protected:
  Picking() {
    main_ = Desk().AddWindow({.rect = {40, 40, 342, 261}, .caption = "Testfenster"});
    child_ = Desk().AddWindow({.rect = {61, 91, 141, 116}, .caption = "OK", .parent = main_});
    dialog_ = Desk().AddWindow(
        {.rect = {120, 300, 322, 441}, .caption = "Eigenschaften", .owner = main_});
    other_ = Desk().AddWindow({.rect = {700, 40, 901, 181}, .caption = "Anderes Fenster"});
  }
  WindowId main_, child_, dialog_, other_;
};

struct Target {
  const char* what;
  gfx::Point point;
};

class PickingClimbs : public Picking, public testing::WithParamInterface<Target> {};

TEST_P(PickingClimbs, ToTheTopOfTheParentAndOwnerChain) {
  Pick(GetParam().point);
  EXPECT_EQ(form_->GetPickedWindow(), main_);
  EXPECT_EQ(form_->GetOutlineRect(), (gfx::Rect{40, 40, 342, 261}));
  EXPECT_EQ(form_->WindowWidth->Value(), 302);
  EXPECT_EQ(form_->WindowHeight->Value(), 221);
  EXPECT_EQ(form_->WindowName->Text(), "Testfenster");
}

INSTANTIATE_TEST_SUITE_P(Table, PickingClimbs,
                         testing::Values(Target{"the window itself", {300, 200}},
                                         Target{"a child control", {100, 100}},
                                         Target{"an owned dialog", {200, 400}}),
                         [](const auto& param_info) {
                           std::string n = param_info.param.what;
                           for (char& c : n) {
                             if (c == ' ') c = '_';
                           }
                           return n;
                         });

TEST_F(Picking, TheOutlineStandsWhileDraggingAndIsGoneAfterTheRelease) {
  const gfx::Image before = Screen();
  PressWindowButton();
  DragTo({100, 100});
  EXPECT_TRUE(form_->GetOutlineShown());
  EXPECT_EQ(Screen(), WithOutline(before, {40, 40, 342, 261}));
  DragTo({800, 100});
  EXPECT_EQ(Screen(), WithOutline(before, {700, 40, 901, 181}));
  ReleaseButton();
  EXPECT_FALSE(form_->GetOutlineShown());
  EXPECT_EQ(Screen(), before);
  // The pick stays for OK.
  EXPECT_EQ(form_->GetPickedWindow(), other_);
  EXPECT_EQ(form_->WindowName->Text(), "Anderes Fenster");
}

// Alt+Tab, the Windows key or a lock screen during the drag: the system takes the capture,
// and the release will never come. The pick ends there, as a release would end it.
TEST_F(Picking, ACaptureTakenAwayMidDragEndsThePickAndRestoresTheScreen) {
  const gfx::Image before = Screen();
  PressWindowButton();
  DragTo({100, 100});
  ASSERT_TRUE(form_->GetOutlineShown());
  fake_.TakeCaptureAway();
  Run();
  EXPECT_FALSE(form_->GetOutlineShown());
  EXPECT_EQ(Screen(), before);
  // The timer has stopped: the pointer travelling on outlines nothing.
  DragTo({800, 100});
  Run(50);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(form_->GetPickedWindow(), main_);
  // The button comes up somewhere else, and the next click goes where it points.
  ReleaseButton();
  form_->WindowWidth->SetValue(250);
  form_->WindowHeight->SetValue(150);
  ClickOn(*form_->OK);
  ASSERT_EQ(Desk().SetWindowPosCalls().size(), 1u);
  EXPECT_EQ(Desk().SetWindowPosCalls()[0],
            (platform::fake::SetWindowPosCall{main_, 40, 40, 250, 150}));
}

TEST_F(Picking, EachRectangleIsDrawnOnceAndErasedOnce) {
  const gfx::Image before = Screen();
  const int draws = Desk().ScreenDraws();
  PressWindowButton();  // over our own form: its outline is the first
  DragTo({100, 100});
  Run(50);             // resting: no redraw, no flicker
  DragTo({300, 200});  // same window, same rectangle
  DragTo({200, 400});  // its dialog climbs to it as well
  DragTo({800, 100});
  Run(50);
  ReleaseButton();
  // Three rectangles (our form, the test window, the other window), each drawn and erased.
  EXPECT_EQ(Desk().ScreenDraws() - draws, 6);
  EXPECT_EQ(Screen(), before);
}

TEST_F(Picking, ADifferentWindowWithTheSameRectangleIsPickedButNotShown) {
  // A second window with exactly the test window's rectangle (two maximized windows) comes
  // up under the pointer while the user drags.
  const WindowId twin =
      Desk().AddWindow({.rect = {40, 40, 342, 261}, .caption = "Zwilling", .visible = false});
  const int draws = Desk().ScreenDraws();
  PressWindowButton();
  DragTo({100, 100});
  Desk().SetVisible(twin, true);
  Run(20);
  EXPECT_EQ(form_->GetPickedWindow(), twin);
  EXPECT_EQ(form_->WindowName->Text(), "Testfenster");
  ReleaseButton();
  // Our form's outline and the test window's, each drawn and erased; none for the twin.
  EXPECT_EQ(Desk().ScreenDraws() - draws, 4);
  ClickOn(*form_->OK);
  ASSERT_EQ(Desk().SetWindowPosCalls().size(), 1u);
  EXPECT_EQ(Desk().SetWindowPosCalls()[0].window, twin);
}

TEST_F(Picking, RestingOnTheSameWindowRefreshesNothing) {
  PressWindowButton();
  DragTo({100, 100});
  // Someone types into the field while the pointer rests: the step leaves it alone.
  form_->WindowName->SetText("geändert");
  Run(50);
  EXPECT_EQ(form_->WindowName->Text(), "geändert");
  ReleaseButton();
}

TEST_F(Picking, NoWindowUnderThePointerKeepsTheOutlineAndTheFields) {
  const gfx::Image before = Screen();
  PressWindowButton();
  DragTo({100, 100});
  DragTo({600, 700});  // bare desktop
  EXPECT_EQ(form_->GetPickedWindow(), platform::kNoWindow);
  EXPECT_EQ(Screen(), WithOutline(before, {40, 40, 342, 261}));
  EXPECT_EQ(form_->WindowName->Text(), "Testfenster");
  ReleaseButton();
  EXPECT_EQ(Screen(), before);
  // OK now does nothing, although the fields still show the last window.
  ClickOn(*form_->OK);
  EXPECT_TRUE(Desk().SetWindowPosCalls().empty());
}

TEST_F(Picking, AWindowThatVanishesUnderThePointerIsLeftAlone) {
  const gfx::Image before = Screen();
  PressWindowButton();
  DragTo({800, 100});
  Desk().RemoveWindow(other_);
  DragTo({810, 110});
  EXPECT_EQ(form_->GetPickedWindow(), platform::kNoWindow);
  ReleaseButton();
  EXPECT_EQ(Screen(), before);
}

TEST_F(Picking, PressAndReleaseWithoutATimerStepPickNothing) {
  fake_.MoveMouse(On(*form_->Window));
  fake_.Click();
  Run();
  EXPECT_EQ(form_->GetPickedWindow(), platform::kNoWindow);
  EXPECT_EQ(form_->WindowName->Text(), "kein Fenster gewählt");
  EXPECT_EQ(form_->WindowWidth->Value(), 0);
  EXPECT_EQ(form_->WindowHeight->Value(), 0);
}

TEST_F(Picking, APressOffTheRoundFaceDoesNotStartPicking) {
  const gfx::Image before = Screen();
  // The top-left corner of the 41 x 41 button lies outside its round face.
  fake_.MoveMouse(On(*form_->Window, 1, 1));
  fake_.Press(MouseButton::kLeft);
  Run();
  DragTo({100, 100});
  EXPECT_FALSE(form_->WinTimer->Enabled());
  EXPECT_EQ(Screen(), before);
  ReleaseButton();
  EXPECT_EQ(form_->GetPickedWindow(), platform::kNoWindow);
}

TEST_F(Picking, ARightPressPicksUntilAReleaseOverTheButton) {
  const gfx::Image before = Screen();
  PressWindowButton(MouseButton::kRight);
  DragTo({800, 100});
  ReleaseButton(MouseButton::kRight);  // far from the button: not reported to it
  EXPECT_TRUE(form_->WinTimer->Enabled());
  EXPECT_EQ(form_->GetPickedWindow(), other_);
  DragTo(On(*form_->Window));
  fake_.Click(MouseButton::kRight);
  Run();
  EXPECT_FALSE(form_->WinTimer->Enabled());
  EXPECT_EQ(Screen(), before);
}

struct CaptionCase {
  const char* what;
  std::string unit;  // one character, in UTF-8
};

void PrintTo(const CaptionCase& c, std::ostream* os) {
  *os << c.what;
}

class CaptionLimit : public Picking, public testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionLimit, ShowsTheFirst254Characters) {
  std::string caption, expected;
  for (int i = 0; i < 300; ++i) {
    caption += GetParam().unit;
    if (i < 254) expected += GetParam().unit;
  }
  Desk().SetCaption(main_, caption);
  Pick({100, 100});
  EXPECT_EQ(form_->WindowName->Text(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CaptionLimit,
                         testing::Values(CaptionCase{"ascii", "a"},
                                         CaptionCase{"two_bytes", "\xC3\xA4"},          // ä
                                         CaptionCase{"three_bytes", "\xE2\x82\xAC"},    // €
                                         CaptionCase{"four_bytes", "\xF0\x9F\x98\x80"}  // 😀
                                         ),
                         [](const auto& param_info) { return std::string(param_info.param.what); });

TEST_F(Picking, ALongCaptionShowsItsBeginningInTheField) {
  Desk().SetCaption(other_, "Ein Fenster mit einem sehr langen Titel, der nicht in das Feld passt");
  Pick({800, 100});
  tk::TEdit& name = *form_->WindowName;
  tk::TCanvas& measure = name.Canvas();
  measure.SetFont(name.Font());
  ASSERT_GT(measure.TextWidth(name.Text()), name.Width());
  EXPECT_EQ(name.Buffer().Caret(), 0u);
  EXPECT_EQ(name.CaretX(), 1);  // borderless: just the margin, nothing scrolled out
  // The spin edits too show their numbers from the start.
  EXPECT_EQ(form_->WindowWidth->Buffer().Caret(), 0u);
}

// The desktop may answer a tick from the tick before only when the tick says which questions
// belong together.
TEST_F(Picking, EachTickOfTheDragAsksInsideOnePickingStep) {
  PressWindowButton();
  const int before = Desk().StepsBegun();
  DragTo({100, 100});
  Run(50);
  DragTo({800, 100});
  Run(50);
  ReleaseButton();
  EXPECT_GT(Desk().StepsBegun(), before + 1);
  EXPECT_EQ(Desk().PicksOutsideSteps(), 0);
  EXPECT_EQ(form_->GetPickedWindow(), other_);
}

TEST_F(Picking, AWindowWithoutCaptionEmptiesTheField) {
  Desk().SetCaption(other_, "");
  Pick({800, 100});
  EXPECT_EQ(form_->WindowName->Text(), "");
}

}  // namespace
}  // namespace brennik_test
