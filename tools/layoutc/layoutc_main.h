#pragma once
// layoutc's main(): the classes the libraries announced (layout_classes.h), then `more`, then
// Run. A program's own layout compiler passes its form classes as `more`, so that its layouts
// are held to the handlers and controls those classes declare (kest_program).
#include "toolkit/model/class_info.h"

int LayoutcMain(int argc, char** argv, void (*more)(tk::ClassRegistry&) = nullptr);
