#pragma once
// Makes the standard controls known to a form reader.
#include "toolkit/class_info.h"

namespace tk {

// Registers TLabel, TEdit, TSpinEdit, TImage, TPaintBox, TBevel, TShape, TPopupMenu,
// TMenuItem, TGauge and TFlatButton.
void RegisterStandardClasses(ClassRegistry& registry);

}  // namespace tk
