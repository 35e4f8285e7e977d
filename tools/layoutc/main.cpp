// layoutc: compiles a layout source (resources/*.layout) into the binary form stream that a
// program links as the resource of its form class. See layoutc.h.
#include "layoutc_main.h"

int main(int argc, char** argv) {
  return LayoutcMain(argc, argv);
}
