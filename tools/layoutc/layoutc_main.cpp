#include "layoutc_main.h"

#include <iostream>
#include <string>
#include <vector>

#include "layout_classes.h"
#include "layoutc.h"

int LayoutcMain(int argc, char** argv, void (*more)(tk::ClassRegistry&)) {
  tk::ClassRegistry registry;
  RegisterLayoutClasses(registry);
  if (more) more(registry);
  return layoutc::Run(std::vector<std::string>(argv + 1, argv + argc), registry, std::cout,
                      std::cerr);
}
