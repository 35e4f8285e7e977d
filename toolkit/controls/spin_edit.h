#pragma once
// TSpinEdit: a number field with up and down buttons at its right. Value reads the text as
// a whole number (ParseClassicInt) and gives MinValue when it is none; writing Value puts the
// decimal text, clamped to [MinValue, MaxValue] unless the two are equal (no limits then).
// The buttons and the Up and Down keys step the value by Increment; a button held down steps
// again after a first delay and then at a shorter interval, while the pointer stays on it.
#include <cstdint>

#include "toolkit/controls/auto_repeat.h"
#include "toolkit/controls/custom_edit.h"
#include "toolkit/controls/style_painter.h"

namespace tk {

class TSpinEdit : public TCustomEdit {
 public:
  explicit TSpinEdit(TComponent* owner);

  std::int32_t Value() const;
  void SetValue(std::int32_t v);
  std::int32_t MinValue() const { return min_; }
  void SetMinValue(std::int32_t v) { min_ = v; }
  std::int32_t MaxValue() const { return max_; }
  void SetMaxValue(std::int32_t v) { max_ = v; }
  std::int32_t Increment() const { return increment_; }
  void SetIncrement(std::int32_t v) { increment_ = v; }

  // Within the limits (when there are limits); the value itself otherwise.
  std::int32_t CheckValue(std::int64_t v) const;
  // One step up (+1) or down (-1), as the buttons and arrow keys do; nothing when read-only.
  void Step(int direction);

  // The spin buttons, in client coordinates.
  gfx::Rect ButtonRect() const;

  void KeyDown(int& key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DoExit() override;
  void Paint() override;

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

 protected:
  gfx::Rect TextArea() const override;
  // Digits, signs and the decimal comma: a user may type a text that is not a whole number,
  // which Value then reads as MinValue.
  bool IsValidChar(char32_t c) const override;

 private:
  // Ends a press on the buttons: no more repeats, the button raised.
  void StopRepeat();

  std::int32_t min_ = 0;
  std::int32_t max_ = 0;
  std::int32_t increment_ = 1;
  style::SpinPart pressed_ = style::SpinPart::kNone;
  bool on_pressed_ = false;  // the pointer is on the pressed button, so the repeat steps
  AutoRepeat repeat_{[this] {
    if (on_pressed_) Step(pressed_ == style::SpinPart::kUp ? 1 : -1);
  }};
};

}  // namespace tk
