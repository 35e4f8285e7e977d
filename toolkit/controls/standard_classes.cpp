#include "toolkit/controls/standard_classes.h"

#include "toolkit/controls/bevel.h"
#include "toolkit/controls/edit.h"
#include "toolkit/controls/flat_button.h"
#include "toolkit/controls/gauge.h"
#include "toolkit/controls/image.h"
#include "toolkit/controls/label.h"
#include "toolkit/controls/menu_host.h"
#include "toolkit/controls/menus.h"
#include "toolkit/controls/paint_box.h"
#include "toolkit/controls/shape.h"
#include "toolkit/controls/spin_edit.h"
#include "toolkit/forms/application.h"

namespace tk {

void RegisterStandardClasses(ClassRegistry& registry) {
  registry.Register("TLabel", &TLabel::StaticClass);
  registry.Register("TEdit", &TEdit::StaticClass);
  registry.Register("TSpinEdit", &TSpinEdit::StaticClass);
  registry.Register("TImage", &TImage::StaticClass);
  registry.Register("TPaintBox", &TPaintBox::StaticClass);
  registry.Register("TBevel", &TBevel::StaticClass);
  registry.Register("TShape", &TShape::StaticClass);
  registry.Register("TPopupMenu", &TPopupMenu::StaticClass);
  registry.Register("TMenuItem", &TMenuItem::StaticClass);
  registry.Register("TGauge", &TGauge::StaticClass);
  registry.Register("TFlatButton", &TFlatButton::StaticClass);
}

void InstallStandardControls(TApplication& app) {
  RegisterStandardClasses(app.Classes());
  app.SetMenuHost(std::make_unique<StandardMenuHost>(app.Platform()));
}

}  // namespace tk
