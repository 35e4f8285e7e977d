// TFlatButton on the fake desktop: when it clicks, how it looks idle, hovered and pressed,
// and a label subclass that adds published events after TLabel's (the link label's way).
#include <gtest/gtest.h>

#include "controls_fixture.h"
#include "toolkit/controls/flat_button.h"
#include "toolkit/controls/label.h"
#include "toolkit/model/class_builder.h"

namespace tk {
namespace {

class FlatButtonTest : public testing_support::ControlsTest {
 protected:
  FlatButtonTest() {
    form_->SetColor(clBlack);
    button_ = new TFlatButton(form_);
    button_->SetParent(form_);
    button_->SetBounds(20, 20, 129, 49);
    button_->SetCaption("OK");
    button_->SetTransparentMode(tmNotFocused);
    button_->SetColorFocused(clBtnFace);
    button_->SetColorDown(clBtnShadow);
    button_->SetTabOrder(0);
    button_->OnClick = TNotifyEvent([this](TObject*) { ++clicks_; });
    Flush();
  }
  TFlatButton* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(FlatButtonTest, ClicksOnPressAndReleaseOverIt) {
  ClickAt(*button_, 60, 20);
  EXPECT_EQ(clicks_, 1);
  // Pressed on it, released elsewhere: no click, and the pushed look is gone.
  fake_.MoveMouse(Screen(*button_, 60, 20));
  fake_.Press(platform::MouseButton::kLeft);
  EXPECT_TRUE(button_->Pressed());
  fake_.MoveMouse(Screen(*button_, 200, 20));
  EXPECT_FALSE(button_->Pressed());
  fake_.Release(platform::MouseButton::kLeft);
  EXPECT_EQ(clicks_, 1);
  // The keyboard: Space and Enter click the focused button.
  button_->SetFocus();
  fake_.PressKey(platform::key::kSpace);
  EXPECT_EQ(clicks_, 2);
  fake_.PressKey(platform::key::kReturn);
  EXPECT_EQ(clicks_, 3);
}

TEST_F(FlatButtonTest, IdleIsTransparentHoverShowsFaceAndBorderPressedShowsColorDown) {
  const gfx::Point o = button_->OriginInForm();
  EXPECT_EQ(At(o.x + 5, o.y + 5), Rgb(clBlack));  // the form shows through, no border
  EXPECT_EQ(At(o.x, o.y), Rgb(clBlack));
  fake_.MoveMouse(Screen(*button_, 5, 5));
  Flush();
  EXPECT_TRUE(button_->MouseInside());
  EXPECT_EQ(At(o.x + 5, o.y + 5), Rgb(clBtnFace));
  EXPECT_EQ(At(o.x, o.y), Rgb(cl3DDkShadow));
  fake_.Press(platform::MouseButton::kLeft);
  Flush();
  EXPECT_EQ(At(o.x + 5, o.y + 5), Rgb(clBtnShadow));
  fake_.Release(platform::MouseButton::kLeft);
  fake_.MoveMouse({5, 5});  // off the form
  Flush();
  // Focused by the click, it stays lit while it has the focus.
  EXPECT_EQ(At(o.x + 5, o.y + 5), Rgb(clBtnFace));
}

TEST_F(FlatButtonTest, GlyphLeavesOutItsBottomLeftColour) {
  gfx::Image glyph(32, 32);
  glyph.Fill(0x808000);  // teal ground, the transparent colour
  gfx::FillRect(glyph, {10, 10, 20, 20}, 0x00C000);
  button_->SetGlyphImage(glyph);
  Flush();
  // Glyph and caption are centred as one block; find the green square in the button.
  const gfx::Image shot = Snapshot(*button_);
  int green = 0, teal = 0;
  for (int y = 0; y < shot.Height(); ++y) {
    for (int x = 0; x < shot.Width(); ++x) {
      green += shot.Pixel(x, y) == 0x00C000u;
      teal += shot.Pixel(x, y) == 0x808000u;
    }
  }
  EXPECT_EQ(green, 100);
  EXPECT_EQ(teal, 0);
}

// A label with two more published events, declared after TLabel's, as the Info dialog's link
// label is made.
class TTestLinkLabel : public TLabel {
 public:
  explicit TTestLinkLabel(TComponent* owner) : TLabel(owner) {}
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  void MouseEnter() override { OnMouseEnter(this); }
  void MouseLeave() override { OnMouseLeave(this); }
  static const ClassInfo& StaticClass() {
    static const ClassInfo info =
        ClassBuilder<TTestLinkLabel>("TTestLinkLabel", &TLabel::StaticClass())
            .Event("OnMouseEnter", &TTestLinkLabel::OnMouseEnter)
            .Event("OnMouseLeave", &TTestLinkLabel::OnMouseLeave)
            .Build();
    return info;
  }
  const ClassInfo& Class() const override { return StaticClass(); }
};

TEST_F(FlatButtonTest, LabelSubclassAddsItsEventsAfterTLabels) {
  const auto props = TTestLinkLabel::StaticClass().Properties();
  const auto label_props = TLabel::StaticClass().Properties();
  ASSERT_EQ(props.size(), label_props.size() + 2);
  for (std::size_t i = 0; i < label_props.size(); ++i) EXPECT_EQ(props[i], label_props[i]);
  EXPECT_EQ(props[props.size() - 2]->name, "OnMouseEnter");
  EXPECT_EQ(props.back()->name, "OnMouseLeave");

  auto* link = new TTestLinkLabel(form_);
  link->SetParent(form_);
  link->SetBounds(200, 100, 10, 10);
  link->SetCaption("Tavenor");
  int enters = 0, leaves = 0;
  link->OnMouseEnter = TNotifyEvent([&](TObject* s) { enters += s == link; });
  link->OnMouseLeave = TNotifyEvent([&](TObject* s) { leaves += s == link; });
  fake_.MoveMouse(Screen(*link, 2, 2));
  fake_.MoveMouse(Screen(*link, 4, 3));
  fake_.MoveMouse(Screen(*link, -20, 3));
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
}

}  // namespace
}  // namespace tk
