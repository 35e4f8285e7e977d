#include "toolkit/controls/edit.h"

#include "toolkit/controls/menus.h"
#include "toolkit/forms/control_props.h"
#include "toolkit/model/class_builder.h"

namespace tk {

const ClassInfo& TEdit::StaticClass() {
  static const ClassInfo info = [] {
    ClassBuilder<TEdit> b("TEdit", &TCustomEdit::StaticClass());
    b.Bool("AutoSelect", &TEdit::AutoSelect, &TEdit::SetAutoSelect, true);
    b.Enum("BorderStyle", {"bsNone", "bsSingle"}, &TEdit::BorderStyle, &TEdit::SetBorderStyle,
           bsSingle);
    props::Color(b, clWindow);
    EditCursor(b);
    props::Enabled(b);
    props::Font(b);
    b.Bool("ParentColor", &TEdit::ParentColor, &TEdit::SetParentColor, false);
    props::ParentFont(b);
    props::ParentShowHint(b);
    props::PopupMenu(b);
    b.Bool("ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly, false);
    props::ShowHint(b);
    props::TabOrder(b);
    props::TabStop(b, true);
    b.String("Text", &TEdit::Text, &TEdit::SetText, std::string());
    props::Visible(b);
    b.Event("OnChange", &TEdit::OnChange);
    props::OnClick(b);
    props::OnDblClick(b);
    b.Event("OnKeyDown", &TEdit::OnKeyDown);
    b.Event("OnKeyPress", &TEdit::OnKeyPress);
    b.Event("OnKeyUp", &TEdit::OnKeyUp);
    props::MouseEvents(b);
    return b.Build();
  }();
  return info;
}

}  // namespace tk
