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
