// layoutc: compiles a layout source (resources/*.layout) into the binary form stream that a
// program links as the resource of its form class. See layoutc.h.
#include <iostream>
#include <string>
#include <vector>

#include "layout_classes.h"
#include "layoutc.h"

int main(int argc, char** argv) {
  tk::ClassRegistry registry;
  RegisterLayoutClasses(registry);
  return layoutc::Run(std::vector<std::string>(argv + 1, argv + argc), registry, std::cout,
                      std::cerr);
}
