#include "toolkit/controls/paint_box.h"

#include "toolkit/class_builder.h"
#include "toolkit/controls/menus.h"

namespace tk {

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
}

void TPaintBox::Paint() {
  OnPaint(this);
}

void TPaintBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button == mbRight) PopupAt(*this, x, y);
}

const ClassInfo& TPaintBox::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TPaintBox>("TPaintBox", &TGraphicControl::StaticClass())
          .Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
                &TPaintBox::Align, &TPaintBox::SetAlign, alNone)
          .Color("Color", &TPaintBox::Color, &TPaintBox::SetColor)
          .Stored([](const TPaintBox& p) { return !p.ParentColor(); })
          .Font("Font", &TPaintBox::Font, &TPaintBox::SetFont)
          .Stored([](const TPaintBox& p) { return !p.ParentFont(); })
          .Bool("ParentColor", &TPaintBox::ParentColor, &TPaintBox::SetParentColor, true)
          .Bool("ParentFont", &TPaintBox::ParentFont, &TPaintBox::SetParentFont, true)
          .Component("PopupMenu", &TPaintBox::PopupMenu, &TPaintBox::SetPopupMenu)
          .Bool("Visible", &TPaintBox::Visible, &TPaintBox::SetVisible, true)
          .Event("OnClick", &TPaintBox::OnClick)
          .Event("OnDblClick", &TPaintBox::OnDblClick)
          .Event("OnMouseDown", &TPaintBox::OnMouseDown)
          .Event("OnMouseMove", &TPaintBox::OnMouseMove)
          .Event("OnMouseUp", &TPaintBox::OnMouseUp)
          .Event("OnPaint", &TPaintBox::OnPaint)
          .Build();
  return info;
}

}  // namespace tk
