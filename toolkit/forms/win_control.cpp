// TGraphicControl and TWinControl: windowless children and containers that take the focus.
#include <algorithm>

#include "toolkit/forms/control.h"
#include "toolkit/forms/forms.h"
#include "toolkit/graphics/color_resolve.h"

namespace tk {

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

TGraphicControl::~TGraphicControl() = default;

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  DestroyControls();
}

void TWinControl::DestroyControls() {
  while (!controls_.empty()) {
    TControl* c = controls_.back();
    // Out of the list first, so its own RemoveControl finds nothing; its parent link stays
    // so it can still tell its form that it goes.
    controls_.pop_back();
    delete c;
  }
}

void TWinControl::InsertControl(TControl* c) {
  if (!c || c == this) return;
  if (c->Parent() != this) {
    c->SetParent(this);
    return;
  }
  if (std::find(controls_.begin(), controls_.end(), c) != controls_.end()) return;
  controls_.push_back(c);
  // Focusable children without an explicit order go last, as they were added.
  if (auto* w = As<TWinControl>(c); w && w->tab_order_ < 0) {
    int highest = -1;
    for (TControl* other : controls_) {
      if (auto* ow = As<TWinControl>(other); ow && ow != w)
        highest = std::max(highest, ow->tab_order_);
    }
    w->tab_order_ = highest + 1;
  }
}

void TWinControl::RemoveControl(TControl* c) {
  auto it = std::find(controls_.begin(), controls_.end(), c);
  if (it == controls_.end()) return;
  controls_.erase(it);
  if (c->Parent() == this) c->SetParent(nullptr);
}

std::vector<TComponent*> TWinControl::GetChildren() const {
  // The controls this container holds, in their stacking order; those of another owner
  // belong to that owner's stored form.
  std::vector<TComponent*> out;
  for (TControl* c : controls_) {
    if (c->Owner() == Owner() || c->Owner() == this || Owner() == nullptr) out.push_back(c);
  }
  return out;
}

TControl* TWinControl::ControlAtPos(gfx::Point p) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->Visible() || !c->BoundsRect().Contains(p)) continue;
    const gfx::Point local{p.x - c->Left(), p.y - c->Top()};
    if (!c->HitTest(local.x, local.y)) continue;
    if (auto* w = As<TWinControl>(c)) {
      if (TControl* inner = w->ControlAtPos(local)) return inner;
    }
    return c;
  }
  return nullptr;
}

void TWinControl::SetTabOrder(int t) {
  tab_order_ = t;
}

bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm();
  if (!form || form == this) return false;
  for (const TControl* c = this; c; c = c->Parent()) {
    if (!c->Visible() && c != form) return false;
    if (!c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm();
  return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm();
  if (form && form != this && CanFocus()) form->SetActiveControl(this);
}

void TWinControl::KeyDown(int& key, TShiftState shift) {
  OnKeyDown(this, key, shift);
}

void TWinControl::KeyPress(char32_t& key) {
  OnKeyPress(this, key);
}

void TWinControl::KeyUp(int& key, TShiftState shift) {
  OnKeyUp(this, key, shift);
}

void TWinControl::PaintControl() {
  // A container is a surface of its own colour; what it holds paints over it afterwards.
  gfx::Image* target = Canvas().Target();
  if (target) {
    TBrush& brush = Canvas().Brush();
    const TColor saved_color = brush.Color();
    const TBrushStyle saved_style = brush.Style();
    brush.SetColor(Color());
    Canvas().FillRect(ClientRect());
    brush.SetColor(saved_color);
    brush.SetStyle(saved_style);
  }
  Paint();
}

void TWinControl::Realign() {
  if (aligning_ || Loading()) return;
  aligning_ = true;
  gfx::Rect r = ClientRect();
  auto place = [&](TAlign which) {
    for (TControl* c : controls_) {
      if (c->Align() != which || !c->Visible()) continue;
      switch (which) {
        case alTop:
          c->SetBounds(r.left, r.top, r.Width(), c->Height());
          r.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(r.left, r.bottom - c->Height(), r.Width(), c->Height());
          r.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(r.left, r.top, c->Width(), r.Height());
          r.left += c->Width();
          break;
        case alRight:
          c->SetBounds(r.right - c->Width(), r.top, c->Width(), r.Height());
          r.right -= c->Width();
          break;
        case alClient:
          c->SetBounds(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
          break;
        case alNone:
          break;
      }
    }
  };
  place(alTop);
  place(alBottom);
  place(alLeft);
  place(alRight);
  place(alClient);
  aligning_ = false;
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  const bool resized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  if (resized) Realign();
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> out;
  std::vector<TWinControl*> level;
  for (TControl* c : controls_) {
    if (auto* w = As<TWinControl>(c)) level.push_back(w);
  }
  std::stable_sort(level.begin(), level.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->tab_order_ < b->tab_order_;
  });
  for (TWinControl* w : level) {
    if (w->tab_stop_) out.push_back(w);
    const std::vector<TWinControl*> inner = w->TabList();
    out.insert(out.end(), inner.begin(), inner.end());
  }
  return out;
}

}  // namespace tk
