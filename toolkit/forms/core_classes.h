#pragma once
// Makes the toolkit's own streamable classes known to a form reader.
#include "toolkit/model/class_info.h"

namespace tk {

// Registers TForm and TTimer. The application registers them in its own registry.
void RegisterToolkitCoreClasses(ClassRegistry& registry);

}  // namespace tk
