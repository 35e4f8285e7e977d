// embed: writes a program's embedded resource table (see embed.h).
#include <iostream>

#include "embed.h"

int main(int argc, char** argv) {
  return embed::Run(std::vector<std::string>(argv + 1, argv + argc), std::cerr);
}
