// TControl: bounds, parent, visibility, font and colour inheritance, invalidation and the
// default pointer handlers.
#include "toolkit/forms/control.h"

#include <algorithm>

#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"

namespace tk {

TControl::TControl(TComponent* owner) : TComponent(owner), font_(std::make_unique<TFont>()) {
  font_->OnChange = TNotifyEvent([this](TObject*) { FontObjectChanged(); });
}

TControl::~TControl() {
  if (Application) Application->ControlDestroying(this);
  if (TCustomForm* form = GetParentForm(); form && form != this) form->ControlDestroying(this);
  if (parent_) {
    TWinControl* p = parent_;
    parent_ = nullptr;
    p->RemoveControl(this);
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent == this) return;
  Invalidate();
  if (TCustomForm* old_form = GetParentForm(); old_form && old_form != this) {
    old_form->ControlDestroying(this);
  }
  if (parent_) {
    TWinControl* old = parent_;
    parent_ = nullptr;
    old->RemoveControl(this);
    old->Realign();
  }
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    if (parent_font_) ParentFontChanged();
    if (parent_color_) ParentColorChanged();
    if (align_ != alNone) parent_->Realign();
  }
  if (TCustomForm* form = GetParentForm()) form->LayoutChanged();
  Invalidate();
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* w = As<TWinControl>(parent)) SetParent(w);
}

TCustomForm* TControl::GetParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return As<TCustomForm>(const_cast<TControl*>(c));
}

bool TControl::HasParentWindow() const {
  TCustomForm* form = GetParentForm();
  return form && form->HasWindow();
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  TCustomForm* form = GetParentForm();
  // A form's pixels follow its client size alone, which repaints it whole when it changes
  // (TCustomForm::SetBounds): moved on the screen or framed anew, it keeps its picture.
  const bool repaint = form != this;
  if (repaint) Invalidate();
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (!Loading() && parent_ && align_ != alNone && resized) parent_->Realign();
  if (form) form->LayoutChanged();
  if (repaint) Invalidate();
}

gfx::Point TControl::OriginInForm() const {
  gfx::Point p{0, 0};
  for (const TControl* c = this; c->parent_; c = c->parent_) {
    p.x += c->left_;
    p.y += c->top_;
  }
  return p;
}

gfx::Point TControl::ClientToScreen(gfx::Point p) const {
  const gfx::Point o = OriginInForm();
  gfx::Point base{0, 0};
  if (TCustomForm* form = GetParentForm()) base = form->ClientOrigin();
  return {p.x + o.x + base.x, p.y + o.y + base.y};
}

gfx::Point TControl::ScreenToClient(gfx::Point p) const {
  const gfx::Point zero = ClientToScreen({0, 0});
  return {p.x - zero.x, p.y - zero.y};
}

void TControl::SetVisible(bool v) {
  if (visible_ == v) return;
  // Invalidate while visible, so the place it leaves is repainted too.
  if (!v) Invalidate();
  visible_ = v;
  if (v) Invalidate();
  if (TCustomForm* form = GetParentForm(); form && form != this) {
    if (!v) form->ControlUnavailable(this);
    form->LayoutChanged();
  }
  if (parent_ && align_ != alNone) parent_->Realign();
}

void TControl::SetEnabled(bool v) {
  if (enabled_ == v) return;
  enabled_ = v;
  if (!v) {
    if (TCustomForm* form = GetParentForm(); form && form != this) form->ControlUnavailable(this);
  }
  Invalidate();
}

void TControl::SetAlign(TAlign a) {
  if (align_ == a) return;
  align_ = a;
  if (parent_ && !Loading()) parent_->Realign();
}

void TControl::SetColor(TColor c) {
  parent_color_ = false;
  if (color_ == c) return;
  color_ = c;
  Invalidate();
  if (auto* w = As<TWinControl>(this)) {
    for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentColorChanged();
  }
}

void TControl::SetParentColor(bool v) {
  if (parent_color_ == v) return;
  parent_color_ = v;
  if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!parent_color_ || !parent_) return;
  if (color_ != parent_->color_) {
    color_ = parent_->color_;
    Invalidate();
    if (auto* w = As<TWinControl>(this)) {
      for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentColorChanged();
    }
  }
}

void TControl::SetFont(const TFont& f) {
  // Assigning fires the font's change notification, which ends the inheritance; a control
  // keeping its own font does not listen to that, and hears of the assignment here.
  font_->Assign(f);
  if (control_style_ & csOwnFont) NotifyFontChanged();
}

void TControl::FontObjectChanged() {
  if (control_style_ & csOwnFont) return;
  if (!taking_parent_font_) parent_font_ = false;
  NotifyFontChanged();
}

void TControl::NotifyFontChanged() {
  FontChanged();
  Invalidate();
  if (auto* w = As<TWinControl>(this)) {
    for (int i = 0; i < w->ControlCount(); ++i) w->Controls(i)->ParentFontChanged();
  }
}

void TControl::SetParentFont(bool v) {
  if (parent_font_ == v) return;
  parent_font_ = v;
  if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!parent_font_ || !parent_ || (control_style_ & csOwnFont)) return;
  if (font_->SameAs(*parent_->font_)) return;
  taking_parent_font_ = true;
  font_->Assign(*parent_->font_);
  taking_parent_font_ = false;
}

void TControl::SetCaption(std::string_view text) {
  if (caption_ == text) return;
  caption_ = text;
  TextChanged();
  Invalidate();
}

void TControl::SetShowHint(bool v) {
  parent_show_hint_ = false;
  show_hint_ = v;
}

void TControl::SetParentShowHint(bool v) {
  parent_show_hint_ = v;
  if (v && parent_) show_hint_ = parent_->EffectiveShowHint();
}

bool TControl::EffectiveShowHint() const {
  if (parent_show_hint_ && parent_) return parent_->EffectiveShowHint();
  return show_hint_;
}

void TControl::Invalidate() {
  if (!visible_) return;
  TCustomForm* form = GetParentForm();
  if (!form) return;
  if (form == this) {
    form->InvalidateRect(form->ClientRect());
    return;
  }
  for (const TControl* c = parent_; c && c != form; c = c->parent_) {
    if (!c->visible_) return;
  }
  const gfx::Point o = OriginInForm();
  form->InvalidateRect(gfx::Rect::FromSize(o.x, o.y, width_, height_));
}

void TControl::Repaint() {
  TCustomForm* form = GetParentForm();
  if (!form || !visible_) return;
  if (form == this) {
    form->RepaintRect(form->ClientRect());
    return;
  }
  const gfx::Point o = OriginInForm();
  form->RepaintRect(gfx::Rect::FromSize(o.x, o.y, width_, height_));
}

void TControl::Update() {
  if (TCustomForm* form = GetParentForm()) form->UpdateNow();
}

void TControl::BringToFront() {
  if (!parent_) return;
  TWinControl* p = parent_;
  auto& list = p->controls_;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end() || it + 1 == list.end()) return;
  list.erase(it);
  list.push_back(this);
  if (TCustomForm* form = GetParentForm()) form->LayoutChanged();
  Invalidate();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
  OnClick(this);
}

void TControl::DblClick() {
  OnDblClick(this);
}

bool TControl::ClaimsRightClick() const {
  return !(control_style_ & csPassivePointer) || popup_menu_ || OnMouseDown || OnMouseUp;
}

bool TControl::HitTest(int x, int y) const {
  return x >= 0 && y >= 0 && x < width_ && y < height_;
}

void TControl::AdjustSize(int width, int height) {
  switch (align_) {
    case alTop:
    case alBottom:
      width = width_;
      break;
    case alLeft:
    case alRight:
      height = height_;
      break;
    case alClient:
      return;
    case alNone:
      break;
  }
  SetBounds(left_, top_, width, height);
}

}  // namespace tk
