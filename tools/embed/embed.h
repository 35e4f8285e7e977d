#pragma once
// tools/embed: the resource table of a program built without a resource compiler.
//
//   embed OUTPUT.cpp KIND NAME FILE [KIND NAME FILE]...
//
// KIND is form (a form stream), bitmap (a BMP file) or icon (an ICO file, of which the
// 32 x 32 image is taken and turned into the BMP form that platform::FindResource gives for
// icons). Every input is checked on the way in, so a damaged file stops the build rather
// than the program. The output defines platform::kEmbeddedResources and its count.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace embed {

struct Item {
  platform::ResourceKind kind;
  std::string name;  // upper case
  std::vector<std::uint8_t> data;
};

// The bytes a program gets for `file` of `kind` (throws std::runtime_error naming the fault).
std::vector<std::uint8_t> Prepare(platform::ResourceKind kind,
                                  const std::vector<std::uint8_t>& file);

// The C++ source defining the table.
std::string Generate(const std::vector<Item>& items);

// Exit status 0, 1 for a bad input, 2 for wrong arguments.
int Run(const std::vector<std::string>& args, std::ostream& err);

}  // namespace embed
