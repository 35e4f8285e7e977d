// TSpinEdit: reading and writing Value, the limits, and stepping by keys and buttons.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls_fixture.h"
#include "toolkit/controls/spin_edit.h"

namespace tk {
namespace {

using testing_support::ControlsTest;

struct ReadCase {
  const char* text;
  std::int32_t min, max;
  std::int32_t value;
};

class SpinEditRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SpinEditRead, TextThatIsNoWholeNumberReadsAsMinValue) {
  // No form, no application: reading Value is pure text conversion.
  const ReadCase& c = GetParam();
  TSpinEdit spin(nullptr);
  spin.SetMinValue(c.min);
  spin.SetMaxValue(c.max);
  spin.SetText(c.text);
  EXPECT_EQ(spin.Value(), c.value) << '"' << c.text << '"';
  EXPECT_EQ(spin.Text(), c.text);  // reading never rewrites the text
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpinEditRead,
    ::testing::Values(ReadCase{"", 0, 0, 0}, ReadCase{"-", 0, 0, 0}, ReadCase{"12", 0, 0, 12},
                      ReadCase{"1,5", 0, 0, 0}, ReadCase{" 7", 0, 0, 7}, ReadCase{"7 ", 0, 0, 0},
                      ReadCase{"-0", 0, 0, 0}, ReadCase{"-25", 0, 0, -25},
                      ReadCase{"2147483647", 0, 0, 2147483647}, ReadCase{"4294967296", 0, 0, 0},
                      ReadCase{"99999999999999999999", 0, 0, 0},
                      // The default is MinValue whatever it is; reading does not clamp.
                      ReadCase{"abc", 5, 50, 5}, ReadCase{"500", 5, 50, 500}));

TEST(SpinEditWrite, LimitsApplyOnlyWhenMinAndMaxDiffer) {
  TSpinEdit spin(nullptr);
  spin.SetValue(-1234);
  EXPECT_EQ(spin.Text(), "-1234");  // limits off: unchanged
  spin.SetMinValue(0);
  spin.SetMaxValue(100);
  spin.SetValue(-5);
  EXPECT_EQ(spin.Text(), "0");
  spin.SetValue(250);
  EXPECT_EQ(spin.Text(), "100");
  spin.SetValue(42);
  EXPECT_EQ(spin.Text(), "42");
  spin.SetValue(INT32_MIN);
  EXPECT_EQ(spin.Text(), "0");
}

TEST(SpinEditWrite, StepsSaturateAtTheEndsOfTheRange) {
  TSpinEdit spin(nullptr);
  spin.SetIncrement(10);
  spin.SetValue(INT32_MAX - 3);
  spin.Step(1);
  EXPECT_EQ(spin.Value(), INT32_MAX);
  spin.SetValue(INT32_MIN + 3);
  spin.Step(-1);
  EXPECT_EQ(spin.Value(), INT32_MIN);
  spin.SetText("1,5");  // not a number: steps from MinValue
  spin.Step(1);
  EXPECT_EQ(spin.Text(), "10");
  spin.SetReadOnly(true);
  spin.Step(1);
  EXPECT_EQ(spin.Text(), "10");
}

class SpinEditOnForm : public ControlsTest {
 protected:
  SpinEditOnForm() {
    spin_ = new TSpinEdit(form_);
    spin_->SetParent(form_);
    spin_->SetBounds(48, 32, 81, 22);
    spin_->SetIncrement(10);
    spin_->SetTabOrder(0);
    Flush();
  }
  TSpinEdit* spin_ = nullptr;
};

TEST_F(SpinEditOnForm, ArrowKeysStepByIncrement) {
  spin_->SetFocus();
  spin_->SetValue(5);
  fake_.PressKey(platform::key::kUp);
  EXPECT_EQ(spin_->Text(), "15");
  fake_.PressKey(platform::key::kUp);
  EXPECT_EQ(spin_->Text(), "25");
  fake_.PressKey(platform::key::kDown);
  EXPECT_EQ(spin_->Text(), "15");
  spin_->SetMinValue(0);
  spin_->SetMaxValue(20);
  fake_.PressKey(platform::key::kUp);
  EXPECT_EQ(spin_->Text(), "20");  // clamped at the limit
}

TEST_F(SpinEditOnForm, SpinButtonsStepByIncrement) {
  const gfx::Rect buttons = spin_->ButtonRect();
  ClickAt(*spin_, buttons.left + 3, buttons.top + 2);
  EXPECT_EQ(spin_->Value(), 10);
  EXPECT_TRUE(spin_->Focused());  // a click on the buttons focuses the field
  ClickAt(*spin_, buttons.left + 3, buttons.bottom - 2);
  ClickAt(*spin_, buttons.left + 3, buttons.bottom - 2);
  EXPECT_EQ(spin_->Value(), -10);
}

TEST_F(SpinEditOnForm, HeldUpAndDownKeysStepAtEveryRepeat) {
  // The keyboard's own repeat sends the key again and again before the one release.
  spin_->SetFocus();
  for (int i = 0; i < 3; ++i) fake_.KeyDown(platform::key::kUp);
  EXPECT_EQ(spin_->Value(), 30);
  for (int i = 0; i < 5; ++i) fake_.KeyDown(platform::key::kDown);
  EXPECT_EQ(spin_->Value(), -20);
}

struct HeldCase {
  const char* name;
  bool up;
  int step;  // what one step adds
};

class SpinButtonHeld : public SpinEditOnForm, public ::testing::WithParamInterface<HeldCase> {
 protected:
  gfx::Point Button() const {
    const gfx::Rect b = spin_->ButtonRect();
    return Screen(*spin_, b.left + 3, GetParam().up ? b.top + 2 : b.bottom - 2);
  }
  // The value after `ms` more milliseconds, in steps from the start value 0.
  int StepsAfter(std::uint64_t ms) {
    fake_.Clock().AdvanceMs(ms);
    return spin_->Value() / GetParam().step;
  }
};

TEST_P(SpinButtonHeld, StepsAtThePressThenAfterTheFirstDelayAtTheInterval) {
  fake_.MoveMouse(Button());
  fake_.Press(platform::MouseButton::kLeft);
  EXPECT_EQ(spin_->Value(), GetParam().step);  // the press's own step, at once
  EXPECT_EQ(StepsAfter(AutoRepeat::kFirstDelayMs - 1), 1);
  EXPECT_EQ(StepsAfter(1), 2);
  EXPECT_EQ(StepsAfter(AutoRepeat::kIntervalMs - 1), 2);
  EXPECT_EQ(StepsAfter(1), 3);
  EXPECT_EQ(StepsAfter(3 * AutoRepeat::kIntervalMs), 6);
  // Off the button the repeat pauses; back on it, it goes on.
  fake_.MoveMouse(Screen(*spin_, 5, 5));
  EXPECT_EQ(StepsAfter(5 * AutoRepeat::kIntervalMs), 6);
  fake_.MoveMouse(Button());
  EXPECT_EQ(StepsAfter(AutoRepeat::kIntervalMs), 7);
  fake_.Release(platform::MouseButton::kLeft);
  EXPECT_EQ(StepsAfter(10 * AutoRepeat::kIntervalMs), 7);
  // A short click is one step and no more.
  fake_.Click(platform::MouseButton::kLeft);
  EXPECT_EQ(StepsAfter(10 * AutoRepeat::kFirstDelayMs), 8);
}

TEST_P(SpinButtonHeld, LosingTheFocusOrTheFieldEndsTheRepeat) {
  auto* other = new TSpinEdit(form_);
  other->SetParent(form_);
  other->SetBounds(48, 64, 81, 22);
  fake_.MoveMouse(Button());
  fake_.Press(platform::MouseButton::kLeft);
  other->SetFocus();  // a handler moves the focus while the button is held
  EXPECT_EQ(StepsAfter(10 * AutoRepeat::kFirstDelayMs), 1);
  fake_.Release(platform::MouseButton::kLeft);

  fake_.Press(platform::MouseButton::kLeft);
  EXPECT_EQ(spin_->Value(), 2 * GetParam().step);
  delete spin_;  // freed while held: its timer goes with it
  spin_ = nullptr;
  fake_.Clock().AdvanceMs(10 * AutoRepeat::kFirstDelayMs);
  fake_.Release(platform::MouseButton::kLeft);
  EXPECT_EQ(other->Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SpinButtonHeld,
                         ::testing::Values(HeldCase{.name = "up", .up = true, .step = 10},
                                           HeldCase{.name = "down", .up = false, .step = -10}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SpinEditOnForm, ANumberTooLongForTheFieldShowsItsFirstDigits) {
  spin_->SetFocus();
  fake_.PressKey(platform::key::kEnd);
  spin_->SetValue(-2147483647);
  TCanvas& measure = spin_->Canvas();
  measure.SetFont(spin_->Font());
  ASSERT_GT(measure.TextWidth(spin_->Text()), spin_->ButtonRect().left);
  EXPECT_EQ(spin_->Buffer().Caret(), 0u);
  EXPECT_EQ(spin_->CaretX(), 2 + 1);   // inside the frame and the margin: nothing scrolled out
  fake_.PressKey(platform::key::kUp);  // each step writes the text anew
  EXPECT_EQ(spin_->Text(), "-2147483637");
  EXPECT_EQ(spin_->CaretX(), 2 + 1);
}

TEST_F(SpinEditOnForm, TypingFiltersToNumberCharacters) {
  spin_->SetFocus();
  spin_->SelectAll();
  fake_.TypeText("1a,5x-");
  EXPECT_EQ(spin_->Text(), "1,5-");
  EXPECT_EQ(spin_->Value(), 0);
}

TEST_F(SpinEditOnForm, ValueOutsideTheLimitsIsCorrectedOnLeaving) {
  auto* other = new TSpinEdit(form_);
  other->SetParent(form_);
  other->SetBounds(48, 64, 81, 22);
  other->SetTabOrder(1);
  spin_->SetMinValue(0);
  spin_->SetMaxValue(100);
  spin_->SetFocus();
  spin_->SelectAll();
  fake_.TypeText("555");
  EXPECT_EQ(spin_->Text(), "555");
  fake_.PressKey(platform::key::kTab);
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(spin_->Text(), "100");
}

}  // namespace
}  // namespace tk
