#include "toolkit/controls/flat_button.h"

#include <algorithm>

#include "gfx/dpi_scale.h"
#include "gfx/picture_scale.h"
#include "platform/types.h"
#include "toolkit/controls/accel_text.h"
#include "toolkit/controls/style_painter.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TFlatButton::TFlatButton(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 75, 25);
  SetTabStop(true);
  glyph_.SetTransparent(true);
}

TFlatButton::~TFlatButton() = default;

void TFlatButton::SetGlyph(const TBitmap& bmp) {
  glyph_.Assign(bmp);
  glyph_.SetTransparent(true);
  Invalidate();
}

void TFlatButton::SetGlyphImage(const gfx::Image& img) {
  glyph_.SetImage(img);
  glyph_.SetTransparent(true);
  Invalidate();
}

void TFlatButton::ChangeScale(const DesignedLayout& designed) {
  if (!designed_look_) designed_look_ = DesignedLook{glyph_.Image(), spacing_};
  TWinControl::ChangeScale(designed);
  glyph_.SetImage(gfx::ScalePictureToDpi(designed_look_->glyph, Dpi()));
  spacing_ = gfx::ScaleToDpi(designed_look_->spacing, Dpi());
  Invalidate();
}

void TFlatButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Enabled()) {
    if (!Focused() && CanFocus()) SetFocus();
    mouse_down_ = true;
    SetPressed(true);
  }
  TWinControl::MouseDown(button, shift, x, y);
}

void TFlatButton::MouseMove(TShiftState shift, int x, int y) {
  // The pointer is captured while the button is held: the pushed look follows whether it
  // is over the button, as a release there would click.
  if (mouse_down_) SetPressed(ClientRect().Contains({x, y}));
  TWinControl::MouseMove(shift, x, y);
}

void TFlatButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    mouse_down_ = false;
    SetPressed(false);
  }
  // The click itself comes from the form's dispatch (csClickEvents): press and release
  // over the button.
  TWinControl::MouseUp(button, shift, x, y);
}

void TFlatButton::MouseEnter() {
  TWinControl::MouseEnter();
  hot_ = true;
  Invalidate();
}

void TFlatButton::MouseLeave() {
  TWinControl::MouseLeave();
  hot_ = false;
  Invalidate();
}

void TFlatButton::KeyDown(int& key, TShiftState shift) {
  TWinControl::KeyDown(key, shift);
  // The platform reports no key releases, so Space clicks when it goes down, like Enter.
  if ((key == platform::key::kSpace || key == platform::key::kReturn) && Enabled()) {
    key = 0;
    Click();
  }
}

void TFlatButton::DoEnter() {
  TWinControl::DoEnter();
  Invalidate();
}

void TFlatButton::DoExit() {
  TWinControl::DoExit();
  SetPressed(mouse_down_ && pressed_);
  Invalidate();
}

void TFlatButton::TextChanged() {
  TWinControl::TextChanged();
  Invalidate();
}

void TFlatButton::Paint() {
  TCanvas& canvas = Canvas();
  const gfx::Rect client = ClientRect();
  const bool focused = Focused();
  const bool lit = hot_ || focused || pressed_;

  bool opaque = true;
  if (transparent_mode_ == tmAlways) opaque = false;
  if (transparent_mode_ == tmNotFocused) opaque = lit;
  if (opaque) {
    TColor face = Color();
    if (hot_ || focused) face = color_focused_;
    if (pressed_) face = color_down_;
    style::FillSolid(canvas, client, face);
  }
  if (lit) {
    const gfx::Rect inner = style::Frame3D(canvas, client, color_border_, color_border_);
    if (pressed_) {
      style::Frame3D(canvas, inner, color_shadow_, color_highlight_);
    } else {
      style::Frame3D(canvas, inner, color_highlight_, color_shadow_);
    }
  }

  // Glyph and caption are centred together as one block.
  canvas.SetFont(Font());
  const AccelText text = ParseAccelText(Caption(), AccelMarks::kShown);
  const gfx::Size ts = text.display.empty() ? gfx::Size{} : canvas.TextExtent(text.display);
  const int gw = glyph_.Width();
  const int gh = glyph_.Height();
  const int gap = (gw > 0 && ts.width > 0) ? spacing_ : 0;
  const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
  const int block_w = horizontal ? gw + gap + ts.width : std::max(gw, ts.width);
  const int block_h = horizontal ? std::max(gh, ts.height) : gh + gap + ts.height;
  const int shift = pressed_ ? 1 : 0;
  const int bx = (client.Width() - block_w) / 2 + shift;
  const int by = (client.Height() - block_h) / 2 + shift;
  gfx::Point glyph_at, text_at;
  switch (layout_) {
    case blGlyphLeft:
      glyph_at = {bx, by + (block_h - gh) / 2};
      text_at = {bx + gw + gap, by + (block_h - ts.height) / 2};
      break;
    case blGlyphRight:
      text_at = {bx, by + (block_h - ts.height) / 2};
      glyph_at = {bx + ts.width + gap, by + (block_h - gh) / 2};
      break;
    case blGlyphTop:
      glyph_at = {bx + (block_w - gw) / 2, by};
      text_at = {bx + (block_w - ts.width) / 2, by + gh + gap};
      break;
    case blGlyphBottom:
      text_at = {bx + (block_w - ts.width) / 2, by};
      glyph_at = {bx + (block_w - gw) / 2, by + ts.height + gap};
      break;
  }
  if (!glyph_.Empty()) {
    glyph_.DrawOn(canvas, gfx::Rect::FromSize(glyph_at.x, glyph_at.y, gw, gh));
  }
  if (!text.display.empty()) {
    if (Enabled()) {
      style::DrawAccelText(canvas, text_at.x, text_at.y, text, Font().Color());
    } else {
      style::DrawEmbossedText(canvas, text_at.x, text_at.y, text);
    }
  }
  if (focused)
    style::FocusRect(canvas,
                     {client.left + 3, client.top + 3, client.right - 3, client.bottom - 3});
}

const ClassInfo& TFlatButton::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TFlatButton> b("TFlatButton", &TWinControl::StaticClass());
    props::Caption(b);
    props::Color(b, clBtnFace);
    b.Color("ColorBorder", &TFlatButton::ColorBorder, &TFlatButton::SetColorBorder, cl3DDkShadow);
    b.Color("ColorDown", &TFlatButton::ColorDown, &TFlatButton::SetColorDown, clBtnShadow);
    b.Color("ColorFocused", &TFlatButton::ColorFocused, &TFlatButton::SetColorFocused, cl3DLight);
    b.Color("ColorHighLight", &TFlatButton::ColorHighLight, &TFlatButton::SetColorHighLight,
            clBtnHighlight);
    b.Color("ColorShadow", &TFlatButton::ColorShadow, &TFlatButton::SetColorShadow, clBtnShadow);
    props::Cursor(b);
    props::Enabled(b);
    props::Font(b);
    b.Picture("Glyph", &TFlatButton::GlyphImage, &TFlatButton::SetGlyphImage, gfx::Image());
    b.Enum("Layout", {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"},
           &TFlatButton::Layout, &TFlatButton::SetLayout, blGlyphLeft);
    props::ParentColor(b);
    props::ParentFont(b);
    props::ParentShowHint(b);
    props::ShowHint(b);
    b.Int("Spacing", &TFlatButton::Spacing, &TFlatButton::SetSpacing, 4);
    props::TabOrder(b);
    props::TabStop(b, true);
    b.Enum("TransparentMode", {"tmAlways", "tmNotFocused", "tmNone"}, &TFlatButton::TransparentMode,
           &TFlatButton::SetTransparentMode, tmNone);
    props::Visible(b);
    props::OnClick(b);
    props::MouseEvents(b);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
