// Class information of the forms.
#include "toolkit/forms/forms.h"
#include "toolkit/model/class_builder.h"

namespace tk {

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

const ClassInfo& TCustomForm::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TCustomForm>("TCustomForm", &TWinControl::StaticClass()).Abstract().Build();
  return info;
}

const ClassInfo& TForm::StaticClass() {
  static const ClassInfo info =
      ClassBuilder<TForm>("TForm", &TCustomForm::StaticClass())
          .Set("BorderIcons", {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
               &TForm::BorderIcons, &TForm::SetBorderIcons,
               TBorderIcons{biSystemMenu | biMinimize | biMaximize})
          .Enum("BorderStyle",
                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                &TForm::BorderStyle, &TForm::SetBorderStyle, bsSizeable)
          .String("Caption", &TForm::Caption, &TForm::SetCaption, std::string())
          .Int("ClientHeight", &TForm::ClientHeight, &TForm::SetClientHeight)
          .Int("ClientWidth", &TForm::ClientWidth, &TForm::SetClientWidth)
          .Color("Color", &TForm::Color, &TForm::SetColor, clBtnFace)
          .Font("Font", &TControl::Font, &TControl::SetFont, FontAttrs{})
          .Enum("FormStyle", {"fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop"},
                &TForm::FormStyle, &TForm::SetFormStyle, fsNormal)
          .Bool("KeyPreview", &TForm::KeyPreview, &TForm::SetKeyPreview, false)
          .Enum("Position",
                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                 "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                &TForm::Position, &TForm::SetPosition, poDesigned)
          .Bool("ShowHint", &TForm::ShowHint, &TForm::SetShowHint, false)
          .Bool("Visible", &TForm::Visible, &TForm::SetVisible, false)
          .Event("OnActivate", &TForm::OnActivate)
          .Event("OnClick", &TForm::OnClick)
          .Event("OnClose", &TForm::OnClose)
          .Event("OnCreate", &TForm::OnCreate)
          .Event("OnDblClick", &TForm::OnDblClick)
          .Event("OnDeactivate", &TForm::OnDeactivate)
          .Event("OnDestroy", &TForm::OnDestroy)
          .Event("OnHide", &TForm::OnHide)
          .Event("OnKeyDown", &TForm::OnKeyDown)
          .Event("OnKeyPress", &TForm::OnKeyPress)
          .Event("OnKeyUp", &TForm::OnKeyUp)
          .Event("OnMouseDown", &TForm::OnMouseDown)
          .Event("OnMouseMove", &TForm::OnMouseMove)
          .Event("OnMouseUp", &TForm::OnMouseUp)
          .Event("OnPaint", &TForm::OnPaint)
          .Event("OnShow", &TForm::OnShow)
          .Build();
  return info;
}

}  // namespace tk
