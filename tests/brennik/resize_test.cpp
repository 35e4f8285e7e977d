// OK gives the picked window the typed size at its present place; Cancel ends the program.
#include <string>

#include "brennik_fixture.h"

namespace brennik_test {
namespace {

class Resizing : public BrennikForm {
 protected:
  Resizing() { main_ = Desk().AddWindow({.rect = {40, 40, 342, 261}, .caption = "Testfenster"}); }
  WindowId main_;
};

TEST_F(Resizing, OKBeforeAnyPickDoesNothing) {
  ClickOn(*form_->OK);
  EXPECT_TRUE(Desk().SetWindowPosCalls().empty());
}

TEST_F(Resizing, OKAfterThePickedWindowClosedDoesNothing) {
  Pick({100, 100});
  Desk().RemoveWindow(main_);
  ClickOn(*form_->OK);
  EXPECT_TRUE(Desk().SetWindowPosCalls().empty());
}

TEST_F(Resizing, TheWindowKeepsItsPresentPlace) {
  Pick({100, 100});
  Desk().SetRect(main_, {70, 90, 372, 311});  // moved since it was picked
  form_->WindowWidth->SetValue(640);
  form_->WindowHeight->SetValue(480);
  ClickOn(*form_->OK);
  ASSERT_EQ(Desk().SetWindowPosCalls().size(), 1u);
  EXPECT_EQ(Desk().SetWindowPosCalls()[0],
            (platform::fake::SetWindowPosCall{main_, 70, 90, 640, 480}));
  EXPECT_EQ(Desk().WindowRect(main_), (gfx::Rect{70, 90, 710, 570}));
  // The form stays: OK may be pressed again with other values.
  form_->WindowHeight->SetValue(200);
  ClickOn(*form_->OK);
  ASSERT_EQ(Desk().SetWindowPosCalls().size(), 2u);
  EXPECT_EQ(Desk().SetWindowPosCalls()[1].height, 200);
}

struct Fields {
  const char* width;
  const char* height;
  int sent_width;
  int sent_height;
};

void PrintTo(const Fields& f, std::ostream* os) {
  *os << '"' << f.width << "\" x \"" << f.height << '"';
}

class FieldTexts : public Resizing, public testing::WithParamInterface<Fields> {};

TEST_P(FieldTexts, AreSentAsWholeNumbersOrZero) {
  Pick({100, 100});
  form_->WindowWidth->SetText(GetParam().width);
  form_->WindowHeight->SetText(GetParam().height);
  ClickOn(*form_->OK);
  ASSERT_EQ(Desk().SetWindowPosCalls().size(), 1u);
  const auto& call = Desk().SetWindowPosCalls()[0];
  EXPECT_EQ(call.width, GetParam().sent_width);
  EXPECT_EQ(call.height, GetParam().sent_height);
  EXPECT_EQ(call.x, 40);
  EXPECT_EQ(call.y, 40);
}

INSTANTIATE_TEST_SUITE_P(Table, FieldTexts,
                         testing::Values(Fields{"640", "480", 640, 480}, Fields{"", "480", 0, 480},
                                         Fields{"640", "", 640, 0}, Fields{"-", "480", 0, 480},
                                         Fields{"1,5", "2.5", 0, 0}, Fields{"zehn", "480", 0, 480},
                                         Fields{"99999999999", "480", 0, 480},
                                         // The form sets no limits: negative sizes go out
                                         // unchanged and the window system decides.
                                         Fields{"-40", "-7", -40, -7}));

TEST_F(Resizing, TypedValuesReachTheWindow) {
  Pick({100, 100});
  ClickOn(*form_->WindowWidth);
  fake_.PressKey('A', platform::kCtrlKey);
  fake_.TypeText("512");
  fake_.PressKey(platform::key::kTab);
  fake_.PressKey('A', platform::kCtrlKey);
  fake_.TypeText("384");
  Run();
  ClickOn(*form_->OK);
  ASSERT_EQ(Desk().SetWindowPosCalls().size(), 1u);
  EXPECT_EQ(Desk().SetWindowPosCalls()[0],
            (platform::fake::SetWindowPosCall{main_, 40, 40, 512, 384}));
}

TEST_F(Resizing, CancelEndsTheProgram) {
  ClickOn(*form_->Cancel);
  EXPECT_TRUE(app_->Terminated());
  EXPECT_TRUE(Desk().SetWindowPosCalls().empty());
}

}  // namespace
}  // namespace brennik_test
