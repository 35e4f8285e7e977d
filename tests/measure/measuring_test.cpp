// Distances, the labels that show them, and what the form does at start and at the end.
#include <algorithm>
#include <string>
#include <vector>
#include "tests/lib/scripted_window_menu.h"

#include "components/info/InfoDlg.h"
#include "measure_fixture.h"
#include "tests/lib/monitor_layouts.h"

namespace measure_test {
namespace {

struct Span2 {
  gfx::Point from;
  gfx::Point to;
  const char* bottom;
  const char* right;
};

class Distances : public MeasureForm, public testing::WithParamInterface<Span2> {};

TEST_P(Distances, AreWidthAndHeightInPixelsWithoutTheEndPixel) {
  Click(*form_->TopLeft, GetParam().from);
  Enter();
  MoveTo(GetParam().to);
  Tick();
  EXPECT_EQ(form_->Bottom->Caption(), GetParam().bottom);
  EXPECT_EQ(form_->Right->Caption(), GetParam().right);
  Enter();
  EXPECT_EQ(Screen(), initial_);
}

INSTANTIATE_TEST_SUITE_P(Table, Distances,
                         testing::Values(Span2{{10, 20}, {110, 70}, "100", "50"},
                                         Span2{{110, 70}, {10, 20}, "100", "50"},
                                         Span2{{0, 0}, {1023, 767}, "1023", "767"},
                                         Span2{{500, 10}, {500, 11}, "0", "1"},
                                         Span2{{700, 9}, {9, 9}, "691", "0"}));

TEST_F(MeasureForm, ThePointerThatNeverMovesLeavesTheLabelsAsTheyWere) {
  Click(*form_->TopLeft, {10, 20});
  Enter();
  Tick(200);
  EXPECT_EQ(form_->Bottom->Caption(), "");
  EXPECT_EQ(form_->Right->Caption(), "");
}

TEST_F(MeasureForm, TheRightLabelKeepsItsRightEdgeAsItsNumberGrows) {
  int last_width = 0;
  for (int height : {7, 70, 700}) {
    SCOPED_TRACE(height);
    Click(*form_->TopLeft, {30, 20});
    Enter();
    MoveTo({30, 20 + height});
    Tick();
    Enter();
    app_->ProcessMessages();
    EXPECT_EQ(form_->Right->Caption(), std::to_string(height));
    EXPECT_EQ(form_->Right->Left() + form_->Right->Width(), 256);
    EXPECT_GT(form_->Right->Width(), last_width);
    last_width = form_->Right->Width();
  }
}

TEST_F(MeasureForm, StartsAsTheLayoutSays) {
  EXPECT_EQ(form_->Caption(), "Trelquist");
  EXPECT_EQ(form_->ClientWidth(), 280);
  EXPECT_EQ(form_->ClientHeight(), 177);
  EXPECT_EQ(form_->BorderStyle(), tk::bsSingle);
  EXPECT_EQ(form_->FormStyle(), tk::fsStayOnTop);
  EXPECT_FALSE(form_->KeyPreview());
  EXPECT_EQ(form_->GetMeasureState(), measure::Idle);
  EXPECT_EQ(form_->GetStartPoint(), (gfx::Point{0, 0}));
  EXPECT_FALSE(form_->Timer->Enabled());
  EXPECT_EQ(form_->Timer->Interval(), 10u);
  EXPECT_TRUE(form_->TopLeft->AllowAllUp());
  EXPECT_FALSE(form_->BottomRight->AllowAllUp());
  EXPECT_EQ(form_->Right->Left() + form_->Right->Width(), 256);
  EXPECT_EQ(form_->Instruction->Width(), 169);
  EXPECT_EQ(form_->Instruction->Height(), 97);
  EXPECT_TRUE(form_->Instruction->WordWrap());
  EXPECT_EQ(fake_.Window(FormWindow())->TaskbarTitle(), "Pellomar");
}

// On a desktop of several monitors "the screen" of the centring is the primary monitor.
TEST(MeasureOnSeveralMonitors, TheFormStartsCentredOnThePrimaryMonitor) {
  for (const kest_test::MonitorLayout& layout : kest_test::MonitorLayouts()) {
    SCOPED_TRACE(layout.name);
    const gfx::Rect form = kest_test::MainFormShownOn<measure::TForm1>(
        layout.monitors, measure::RegisterProgramClasses, "Pellomar");
    EXPECT_TRUE(kest_test::WhollyOn(form, layout.Primary().area));
    EXPECT_TRUE(kest_test::CentredOn(form, layout.Primary().area));
  }
}

TEST_F(MeasureForm, FormCreateSetsIconAndTheInfoEntryAndOpensTheScreen) {
  EXPECT_FALSE(app_->Icon().Empty());
  EXPECT_EQ(form_->Icon().Image(), app_->Icon().Image());
  ExpectTheInfoEntryOnceAtTheEnd();
  EXPECT_EQ(fake_.Desk().OpenScreenCanvases(), 1);
}

TEST_F(MeasureForm, TheInfoCommandOpensTheInfoDialogForTrelquist) {
  // Created as the program creates it, right after the main form.
  auto* info = app_->CreateForm<info::TInfo>();
  std::string shown;
  fake_.Clock().After(300, [&] {
    EXPECT_EQ(fake_.Window(FormWindow())->DefaultHandled().back(), 0xF200u);
    if (info->Visible()) shown = info->ApName->Caption();
    const gfx::Point o = info->ClientOrigin();
    fake_.MoveMouse({o.x + info->OK->Left() + 10, o.y + info->OK->Top() + 10});
    fake_.Click();
  });
  fake_.SendSysCommand(FormWindow(), 0xF200);
  EXPECT_EQ(shown, "Trelquist");
  EXPECT_FALSE(info->Visible());
  EXPECT_FALSE(app_->Terminated());
}

TEST_F(MeasureForm, ClosingDuringAMeasurementErasesTheBandAndGivesTheScreenBack) {
  Click(*form_->TopLeft, {10, 20});
  Enter();
  MoveTo({200, 150});
  Tick();
  ASSERT_NE(Screen(), initial_);
  fake_.RequestClose(FormWindow());
  Tick();
  EndProgram();
  EXPECT_EQ(Screen(), initial_);
  EXPECT_EQ(fake_.Desk().OpenScreenCanvases(), 0);
}

TEST_F(MeasureForm, EndingAfterAMeasurementLeavesTheScreenAsItWas) {
  Click(*form_->BottomRight, {64, 48});
  Tick();
  Enter();
  EndProgram();
  EXPECT_EQ(Screen(), initial_);
  EXPECT_EQ(fake_.Desk().OpenScreenCanvases(), 0);
}

// The window menu where the frame brings none: a right click on the frame drawn inside the
// form (the decorative shape) counts as one on the bare form, and "&Info" is listed once.
TEST_F(MeasureForm, ARightClickOnTheFrameOpensTheWindowMenuWhereTheFrameHasNone) {
  std::vector<std::vector<platform::MenuEntry>> shown;
  kest_test::ScriptWindowMenu(*app_,
                              [&](const std::vector<platform::MenuEntry>& entries, gfx::Point) {
                                shown.push_back(entries);
                                return std::optional<unsigned>();
                              });
  const gfx::Point o = form_->ClientOrigin();
  MoveTo({o.x + 20, o.y + 100});  // inside the shape, beside the instruction label
  fake_.Click(platform::MouseButton::kRight);
  Tick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::count_if(shown[0].begin(), shown[0].end(),
                          [](const platform::MenuEntry& e) { return e.text == "&Info"; }),
            1);
  // In the middle of the frame, on the instruction label, empty or showing its text, and on
  // a distance label.
  form_->TopLeft->Click();
  for (const tk::TControl* label : {form_->Instruction, form_->Right}) {
    SCOPED_TRACE(label->Name());
    shown.clear();
    MoveTo(On(*label));
    fake_.Click(platform::MouseButton::kRight);
    Tick();
    EXPECT_EQ(shown.size(), 1u);
  }
  form_->Instruction->SetCaption("");
  shown.clear();
  MoveTo(On(*form_->Instruction));
  fake_.Click(platform::MouseButton::kRight);
  Tick();
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace measure_test
