#pragma once
// Makes the standard controls known to a form reader and to the application.
#include "toolkit/model/class_info.h"

namespace tk {

class TApplication;

// Registers TLabel, TEdit, TSpinEdit, TImage, TPaintBox, TBevel, TShape, TPopupMenu,
// TMenuItem, TGauge and TFlatButton.
void RegisterStandardClasses(ClassRegistry& registry);

// What a program calls once after making its application: the classes go into the
// application's registry, and the application gets its menu host (StandardMenuHost), through
// which every popup menu and the window menu for frames that bring none open.
void InstallStandardControls(TApplication& app);

}  // namespace tk
