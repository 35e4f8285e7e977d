#pragma once
// The published properties every kind of control may have, one helper each, so a concrete
// class lists them in its own order:
//
//   auto b = ClassBuilder<TLabel>("TLabel", &TGraphicControl::StaticClass());
//   props::Align(b);
//   b.Enum("Alignment", ...);
//   props::Caption(b);
//   props::Color(b, clBtnFace);
//   ...
//   return b.Build();
//
// Each helper declares the default that matches the control's initial value, so a stored
// form holds only what differs. Font and Color are stored only while they are not taken
// from the parent. PopupMenu needs TPopupMenu complete where it is used: include
// toolkit/controls/menus.h in that file.
#include <optional>

#include "toolkit/forms/control.h"
#include "toolkit/model/class_builder.h"

namespace tk::props {

template <typename T>
void Align(ClassBuilder<T>& b) {
  b.Enum("Align", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"},
         &TControl::Align, &TControl::SetAlign, alNone);
}

template <typename T>
void Caption(ClassBuilder<T>& b) {
  b.String("Caption", &TControl::Caption, &TControl::SetCaption, std::string());
}

// `def` is the class's own initial colour; without it the colour is always written (while
// not inherited).
template <typename T>
void Color(ClassBuilder<T>& b, std::optional<TColor> def = std::nullopt) {
  b.Color("Color", &TControl::Color, &TControl::SetColor, def).Stored([](const TControl& c) {
    return !c.ParentColor();
  });
}

template <typename T>
void Cursor(ClassBuilder<T>& b) {
  b.Enum("Cursor", {"crDefault", "crArrow", "crHandPoint", "crIBeam", "crSizeAll", "crHourGlass"},
         &TControl::Cursor, &TControl::SetCursor, crDefault);
}

template <typename T>
void Enabled(ClassBuilder<T>& b) {
  b.Bool("Enabled", &TControl::Enabled, &TControl::SetEnabled, true);
}

template <typename T>
void Font(ClassBuilder<T>& b) {
  b.Font("Font", &TControl::Font, &TControl::SetFont).Stored([](const TControl& c) {
    return !c.ParentFont();
  });
}

template <typename T>
void ParentColor(ClassBuilder<T>& b) {
  b.Bool("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true);
}

template <typename T>
void ParentFont(ClassBuilder<T>& b) {
  b.Bool("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true);
}

template <typename T>
void ParentShowHint(ClassBuilder<T>& b) {
  b.Bool("ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint, true);
}

template <typename T>
void PopupMenu(ClassBuilder<T>& b) {
  b.Component("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
}

template <typename T>
void ShowHint(ClassBuilder<T>& b) {
  // Written only when it was set for the control itself.
  b.Bool("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
      .Stored([](const TControl& c) { return !c.ParentShowHint(); });
}

template <typename T>
void Visible(ClassBuilder<T>& b) {
  b.Bool("Visible", &TControl::Visible, &TControl::SetVisible, true);
}

// Focusable controls only. Without a default the order is always written: it is what a
// reader needs to rebuild the tab sequence.
template <typename T>
void TabOrder(ClassBuilder<T>& b) {
  b.Int("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder);
}

template <typename T>
void TabStop(ClassBuilder<T>& b, bool def) {
  b.Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, def);
}

template <typename T>
void OnClick(ClassBuilder<T>& b) {
  b.Event("OnClick", &TControl::OnClick);
}

template <typename T>
void OnDblClick(ClassBuilder<T>& b) {
  b.Event("OnDblClick", &TControl::OnDblClick);
}

template <typename T>
void OnMouseDown(ClassBuilder<T>& b) {
  b.Event("OnMouseDown", &TControl::OnMouseDown);
}

template <typename T>
void OnMouseMove(ClassBuilder<T>& b) {
  b.Event("OnMouseMove", &TControl::OnMouseMove);
}

template <typename T>
void OnMouseUp(ClassBuilder<T>& b) {
  b.Event("OnMouseUp", &TControl::OnMouseUp);
}
// The three pointer events, which the standard controls publish together in this order.
template <typename T>
void MouseEvents(ClassBuilder<T>& b) {
  OnMouseDown(b);
  OnMouseMove(b);
  OnMouseUp(b);
}

}  // namespace tk::props
