// Scaling a control's 96-dpi layout for the DPI of its window.
#include "gfx/dpi_scale.h"
#include "toolkit/forms/control.h"

namespace tk {

void TControl::ScaleForDpi(unsigned dpi) {
  if (dpi == 0 || dpi == dpi_) return;
  if (!designed_) designed_ = CurrentLayout();
  dpi_ = dpi;
  ChangeScale(*designed_);
}

TControl::DesignedLayout TControl::CurrentLayout() const {
  return {BoundsRect(), font_->Height()};
}

void TControl::ChangeScale(const DesignedLayout& designed) {
  const gfx::Rect& b = designed.bounds;
  const auto s = [this](int v) { return gfx::ScaleToDpi(v, dpi_); };
  SetBounds(s(b.left), s(b.top), s(b.Width()), s(b.Height()));
  ScaleFont(designed);
}

void TControl::ScaleFont(const DesignedLayout& designed) {
  const int height = gfx::ScaleToDpi(designed.font_height, dpi_);
  if (!OwnsFont() || font_->Height() == height) return;
  TFont scaled;
  scaled.Assign(*font_);
  scaled.SetHeight(height);
  SetFont(scaled);
}

void TWinControl::ChangeScale(const DesignedLayout& designed) {
  TControl::ChangeScale(designed);
  ScaleChildren();
}

void TWinControl::ScaleChildren() {
  // A copy: a control that rebuilds itself may not add or drop children, but this keeps
  // the walk safe if it does.
  const std::vector<TControl*> children = controls_;
  for (TControl* c : children) c->ScaleForDpi(Dpi());
}

}  // namespace tk
