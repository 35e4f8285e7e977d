#include "toolkit/controls/spin_edit.h"

#include <algorithm>
#include <string>

#include "platform/types.h"
#include "toolkit/controls/classic_int.h"
#include "toolkit/controls/menus.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/model/class_builder.h"

namespace tk {

namespace {

constexpr int kButtonWidth = 15;

}  // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TCustomEdit(owner) {
  SetBounds(0, 0, 121, 22);
  SetText("0");
}

std::int32_t TSpinEdit::Value() const {
  return ParseClassicInt(Text()).value_or(min_);
}

std::int32_t TSpinEdit::CheckValue(std::int64_t v) const {
  if (max_ != min_) {
    if (v < min_) return min_;
    if (v > max_) return max_;
  }
  // Without limits a step past the end of the 32-bit range stops at the end instead of
  // wrapping round to the other sign.
  if (v < INT32_MIN) return INT32_MIN;
  if (v > INT32_MAX) return INT32_MAX;
  return static_cast<std::int32_t>(v);
}

void TSpinEdit::SetValue(std::int32_t v) {
  SetText(std::to_string(CheckValue(v)));
}

void TSpinEdit::Step(int direction) {
  if (ReadOnly() || !Enabled()) return;
  const std::int64_t step = static_cast<std::int64_t>(increment_) * (direction < 0 ? -1 : 1);
  SetValue(CheckValue(static_cast<std::int64_t>(Value()) + step));
}

gfx::Rect TSpinEdit::ButtonRect() const {
  gfx::Rect r = ClientRect();
  if (BorderStyle() == bsSingle) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
  return {std::max(r.left, r.right - kButtonWidth), r.top, r.right, r.bottom};
}

gfx::Rect TSpinEdit::TextArea() const {
  gfx::Rect r = TCustomEdit::TextArea();
  r.right = std::min(r.right, ButtonRect().left - 1);
  return r;
}

bool TSpinEdit::IsValidChar(char32_t c) const {
  return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U',';
}

void TSpinEdit::KeyDown(int& key, TShiftState shift) {
  if (key == platform::key::kUp || key == platform::key::kDown) {
    TWinControl::KeyDown(key, shift);  // OnKeyDown may still take the key
    if (key == 0) return;
    Step(key == platform::key::kUp ? 1 : -1);
    key = 0;
    return;
  }
  TCustomEdit::KeyDown(key, shift);
}

void TSpinEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  const style::SpinPart part = style::SpinPartAt(ButtonRect(), {x, y});
  if (part == style::SpinPart::kNone || button != mbLeft) {
    TCustomEdit::MouseDown(button, shift, x, y);
    return;
  }
  if (!Focused() && CanFocus()) SetFocus();
  pressed_ = part;
  on_pressed_ = true;
  Step(part == style::SpinPart::kUp ? 1 : -1);
  repeat_.Start();
  Invalidate();
  TWinControl::MouseDown(button, shift, x, y);
}

void TSpinEdit::MouseMove(TShiftState shift, int x, int y) {
  if (pressed_ != style::SpinPart::kNone) {
    // Off the button the repeat pauses and the button shows raised, back on it both resume.
    const bool on = style::SpinPartAt(ButtonRect(), {x, y}) == pressed_;
    if (on != on_pressed_) {
      on_pressed_ = on;
      Invalidate();
    }
  }
  TCustomEdit::MouseMove(shift, x, y);
}

void TSpinEdit::StopRepeat() {
  repeat_.Stop();
  if (pressed_ == style::SpinPart::kNone) return;
  pressed_ = style::SpinPart::kNone;
  on_pressed_ = false;
  Invalidate();
}

void TSpinEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) StopRepeat();
  TCustomEdit::MouseUp(button, shift, x, y);
}

void TSpinEdit::DoExit() {
  // A dialog that takes the focus away ends the press as the release would.
  StopRepeat();
  // A value typed outside the limits is brought back in when the user leaves the field.
  const std::int32_t v = Value();
  if (CheckValue(v) != v) SetValue(v);
  TCustomEdit::DoExit();
}

void TSpinEdit::Paint() {
  TCustomEdit::Paint();
  style::PaintSpinButtons(Canvas(), ButtonRect(), on_pressed_ ? pressed_ : style::SpinPart::kNone,
                          Enabled() && !ReadOnly());
}

const ClassInfo& TSpinEdit::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TSpinEdit> b("TSpinEdit", &TCustomEdit::StaticClass());
    b.Bool("AutoSelect", &TSpinEdit::AutoSelect, &TSpinEdit::SetAutoSelect, true);
    props::Color(b, clWindow);
    EditCursor(b);
    props::Enabled(b);
    props::Font(b);
    b.Int("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement, 1);
    b.Int("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue, 0);
    b.Int("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue, 0);
    b.Bool("ParentColor", &TSpinEdit::ParentColor, &TSpinEdit::SetParentColor, false);
    props::ParentFont(b);
    props::ParentShowHint(b);
    props::PopupMenu(b);
    b.Bool("ReadOnly", &TSpinEdit::ReadOnly, &TSpinEdit::SetReadOnly, false);
    props::ShowHint(b);
    props::TabOrder(b);
    props::TabStop(b, true);
    // After the limits, so a stored value is checked against the stored limits.
    b.Int("Value", &TSpinEdit::Value, &TSpinEdit::SetValue, 0);
    props::Visible(b);
    b.Event("OnChange", &TSpinEdit::OnChange);
    props::OnClick(b);
    b.Event("OnKeyDown", &TSpinEdit::OnKeyDown);
    b.Event("OnKeyPress", &TSpinEdit::OnKeyPress);
    b.Event("OnKeyUp", &TSpinEdit::OnKeyUp);
    props::MouseEvents(b);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
