#include "toolkit/controls/standard_classes.h"

#include "toolkit/application.h"
#include "toolkit/controls/bevel.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/flat_button.h"
#include "toolkit/controls/gauge.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/spin_edit.h"

namespace tk {

void RegisterStandardClasses(ClassRegistry& registry) {
  registry.Register(TLabel::StaticClass());
  registry.Register(TEdit::StaticClass());
  registry.Register(TSpinEdit::StaticClass());
  registry.Register(TImage::StaticClass());
  registry.Register(TPaintBox::StaticClass());
  registry.Register(TBevel::StaticClass());
  registry.Register(TShape::StaticClass());
  registry.Register(TPopupMenu::StaticClass());
  registry.Register(TMenuItem::StaticClass());
  registry.Register(TGauge::StaticClass());
  registry.Register(TFlatButton::StaticClass());
}

void InstallStandardControls(TApplication& app) {
  RegisterStandardClasses(app.Classes());
  app.SetPopupMenuHandler([](TControl& control, int x, int y) { return PopupAt(control, x, y); });
  app.SetWindowMenuHandler([](const std::vector<platform::MenuEntry>& entries, gfx::Point screen) {
    return ShowWindowMenu(entries, screen);
  });
}

}  // namespace tk
