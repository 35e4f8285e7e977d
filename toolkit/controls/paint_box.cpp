#include "toolkit/controls/paint_box.h"

#include "toolkit/controls/menus.h"  // PopupMenu is a TPopupMenu reference
#include "toolkit/forms/control_props.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
  SetBounds(0, 0, 105, 105);
  SetControlStyle(ControlStyle() | csPassivePointer);
}

void TPaintBox::Paint() {
  OnPaint(this);
}

const ClassInfo& TPaintBox::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TPaintBox> b("TPaintBox", &TGraphicControl::StaticClass());
    props::Align(b);
    props::Color(b, clBtnFace);
    props::Cursor(b);
    props::Font(b);
    props::ParentColor(b);
    props::ParentFont(b);
    props::ParentShowHint(b);
    props::PopupMenu(b);
    props::ShowHint(b);
    props::Visible(b);
    props::OnClick(b);
    props::OnDblClick(b);
    props::MouseEvents(b);
    b.Event("OnPaint", &TPaintBox::OnPaint);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
