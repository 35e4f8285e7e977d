#pragma once
// Registers every class a layout may name: the toolkit's controls and the components. The
// definition is generated from the libraries that announced themselves with
// kest_layout_classes() (cmake/Resources.cmake).
#include "toolkit/model/class_info.h"

void RegisterLayoutClasses(tk::ClassRegistry& registry);
