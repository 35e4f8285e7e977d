#include "toolkit/controls/edit.h"

#include "toolkit/class_builder.h"
#include "toolkit/controls/menus.h"

namespace tk {

const ClassInfo& TEdit::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TEdit>("TEdit", &TCustomEdit::StaticClass())
          .Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, true)
          .Enum("BorderStyle", {"bsNone", "bsSingle"}, &TEdit::BorderStyle, &TEdit::SetBorderStyle,
                bsSingle)
          .Color("Color", &TEdit::Color, &TEdit::SetColor, clWindow)
          .Stored([](const TEdit& e) { return !e.ParentColor(); })
          .Bool("Enabled", &TEdit::Enabled, &TEdit::SetEnabled, true)
          .Font("Font", &TEdit::Font, &TEdit::SetFont)
          .Stored([](const TEdit& e) { return !e.ParentFont(); })
          .Bool("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor, false)
          .Bool("ParentFont", &TEdit::ParentFont, &TEdit::SetParentFont, true)
          .Bool("ParentShowHint", &TEdit::ParentShowHint, &TEdit::SetParentShowHint, true)
          .Component("PopupMenu", &TEdit::PopupMenu, &TEdit::SetPopupMenu)
          .Bool("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false)
          .Bool("ShowHint", &TEdit::ShowHint, &TEdit::SetShowHint, false)
          .Int("TabOrder", &TEdit::TabOrder, &TEdit::SetTabOrder)
          .Bool("TabStop", &TEdit::TabStop, &TEdit::SetTabStop, true)
          .String("Text", &TEdit::Text, &TEdit::SetText, std::string())
          .Bool("Visible", &TEdit::Visible, &TEdit::SetVisible, true)
          .Event("OnChange", &TEdit::OnChange)
          .Event("OnClick", &TEdit::OnClick)
          .Event("OnDblClick", &TEdit::OnDblClick)
          .Event("OnKeyDown", &TEdit::OnKeyDown)
          .Event("OnKeyPress", &TEdit::OnKeyPress)
          .Event("OnKeyUp", &TEdit::OnKeyUp)
          .Event("OnMouseDown", &TEdit::OnMouseDown)
          .Event("OnMouseMove", &TEdit::OnMouseMove)
          .Event("OnMouseUp", &TEdit::OnMouseUp)
          .Build();
  return info;
}

}  // namespace tk
