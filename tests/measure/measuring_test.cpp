// Distances, the labels that show them, and what the form does at start and at the end.
#include <algorithm>
#include <string>
#include <vector>

#include "components/info/InfoDlg.h"
#include "measure_fixture.h"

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
  Click(*form->TopLeft, GetParam().from);
  Enter();
  MoveTo(GetParam().to);
  Tick();
  EXPECT_EQ(form->Bottom->Caption(), GetParam().bottom);
  EXPECT_EQ(form->Right->Caption(), GetParam().right);
  Enter();
  EXPECT_EQ(Screen(), initial);
}

INSTANTIATE_TEST_SUITE_P(Table, Distances,
                         testing::Values(Span2{{10, 20}, {110, 70}, "100", "50"},
                                         Span2{{110, 70}, {10, 20}, "100", "50"},
                                         Span2{{0, 0}, {1023, 767}, "1023", "767"},
                                         Span2{{500, 10}, {500, 11}, "0", "1"},
                                         Span2{{700, 9}, {9, 9}, "691", "0"}));

TEST_F(MeasureForm, ThePointerThatNeverMovesLeavesTheLabelsAsTheyWere) {
  Click(*form->TopLeft, {10, 20});
  Enter();
  Tick(200);
  EXPECT_EQ(form->Bottom->Caption(), "");
  EXPECT_EQ(form->Right->Caption(), "");
}

TEST_F(MeasureForm, TheRightLabelKeepsItsRightEdgeAsItsNumberGrows) {
  int last_width = 0;
  for (int height : {7, 70, 700}) {
    SCOPED_TRACE(height);
    Click(*form->TopLeft, {30, 20});
    Enter();
    MoveTo({30, 20 + height});
    Tick();
    Enter();
    app->ProcessMessages();
    EXPECT_EQ(form->Right->Caption(), std::to_string(height));
    EXPECT_EQ(form->Right->Left() + form->Right->Width(), 256);
    EXPECT_GT(form->Right->Width(), last_width);
    last_width = form->Right->Width();
  }
}

TEST_F(MeasureForm, StartsAsTheLayoutSays) {
  EXPECT_EQ(form->Caption(), "Trelquist");
  EXPECT_EQ(form->ClientWidth(), 280);
  EXPECT_EQ(form->ClientHeight(), 177);
  EXPECT_EQ(form->BorderStyle(), tk::bsSingle);
  EXPECT_EQ(form->FormStyle(), tk::fsStayOnTop);
  EXPECT_FALSE(form->KeyPreview());
  EXPECT_EQ(form->GetMeasureState(), measure::Idle);
  EXPECT_EQ(form->GetStartPoint(), (gfx::Point{0, 0}));
  EXPECT_FALSE(form->Timer->Enabled());
  EXPECT_EQ(form->Timer->Interval(), 10u);
  EXPECT_TRUE(form->TopLeft->AllowAllUp());
  EXPECT_FALSE(form->BottomRight->AllowAllUp());
  EXPECT_EQ(form->Right->Left() + form->Right->Width(), 256);
  EXPECT_EQ(form->Instruction->Width(), 169);
  EXPECT_EQ(form->Instruction->Height(), 97);
  EXPECT_TRUE(form->Instruction->WordWrap());
  EXPECT_EQ(fake.Window(FormWindow())->TaskbarTitle(), "Pellomar");
}

TEST_F(MeasureForm, FormCreateSetsIconAndTheInfoEntryAndOpensTheScreen) {
  EXPECT_FALSE(app->Icon().Empty());
  EXPECT_EQ(form->Icon().Image(), app->Icon().Image());
  const auto entries = form->MenuEntries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().command, 0xF200u);
  EXPECT_EQ(entries.back().text, "&Info");
  EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                          [](const platform::MenuEntry& e) { return e.command == 0xF200u; }),
            1)
      << "the entry is appended once, also when the window is made for it";
  EXPECT_EQ(fake.Desk().OpenScreenCanvases(), 1);
}

TEST_F(MeasureForm, TheInfoCommandOpensTheInfoDialogForTrelquist) {
  // Created as the program creates it, right after the main form.
  auto* info = app->CreateForm<info::TInfo>();
  std::string shown;
  fake.Clock().After(300, [&] {
    EXPECT_EQ(fake.Window(FormWindow())->DefaultHandled().back(), 0xF200u);
    if (info->Visible()) shown = info->ApName->Caption();
    const gfx::Point o = info->ClientOrigin();
    fake.MoveMouse({o.x + info->OK->Left() + 10, o.y + info->OK->Top() + 10});
    fake.Click();
  });
  fake.SendSysCommand(FormWindow(), 0xF200);
  EXPECT_EQ(shown, "Trelquist");
  EXPECT_FALSE(info->Visible());
  EXPECT_FALSE(app->Terminated());
}

TEST_F(MeasureForm, ClosingDuringAMeasurementErasesTheBandAndGivesTheScreenBack) {
  Click(*form->TopLeft, {10, 20});
  Enter();
  MoveTo({200, 150});
  Tick();
  ASSERT_NE(Screen(), initial);
  fake.RequestClose(FormWindow());
  Tick();
  EndProgram();
  EXPECT_EQ(Screen(), initial);
  EXPECT_EQ(fake.Desk().OpenScreenCanvases(), 0);
}

TEST_F(MeasureForm, EndingAfterAMeasurementLeavesTheScreenAsItWas) {
  Click(*form->BottomRight, {64, 48});
  Tick();
  Enter();
  EndProgram();
  EXPECT_EQ(Screen(), initial);
  EXPECT_EQ(fake.Desk().OpenScreenCanvases(), 0);
}

// The window menu where the frame brings none: a right click on the frame drawn inside the
// form (the decorative shape) counts as one on the bare form, and "&Info" is listed once.
TEST_F(MeasureForm, ARightClickOnTheFrameOpensTheWindowMenuWhereTheFrameHasNone) {
  std::vector<std::vector<platform::MenuEntry>> shown;
  app->SetWindowMenuHandler([&](const std::vector<platform::MenuEntry>& entries, gfx::Point) {
    shown.push_back(entries);
    return std::optional<unsigned>();
  });
  const gfx::Point o = form->ClientOrigin();
  MoveTo({o.x + 20, o.y + 100});  // inside the shape, beside the instruction label
  fake.Click(platform::MouseButton::kRight);
  Tick();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(std::count_if(shown[0].begin(), shown[0].end(),
                          [](const platform::MenuEntry& e) { return e.text == "&Info"; }),
            1);
  // In the middle of the frame, on the instruction label, empty or showing its text, and on
  // a distance label.
  form->TopLeft->Click();
  for (const tk::TControl* label : {form->Instruction, form->Right}) {
    SCOPED_TRACE(label->Name());
    shown.clear();
    MoveTo(Centre(*label));
    fake.Click(platform::MouseButton::kRight);
    Tick();
    EXPECT_EQ(shown.size(), 1u);
  }
  form->Instruction->SetCaption("");
  shown.clear();
  MoveTo(Centre(*form->Instruction));
  fake.Click(platform::MouseButton::kRight);
  Tick();
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace measure_test
