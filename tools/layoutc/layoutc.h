#pragma once
// The layout compiler's work, apart from its main() so tests can run it with their own
// classes:
//
//   layoutc SOURCE OUTPUT [--depfile FILE]   compile a layout source into a form stream
//   layoutc --dump STREAM                    print a form stream's records
//
// The output is replaced only when compiling succeeded. The depfile names the source and
// every picture it read, for the build to rerun layoutc when one changes.
#include <iosfwd>
#include <string>
#include <vector>

#include "toolkit/model/class_info.h"

namespace layoutc {

// Exit status: 0 done, 1 the source or a file is at fault, 2 wrong arguments.
int Run(const std::vector<std::string>& args, const tk::ClassRegistry& registry, std::ostream& out,
        std::ostream& err);

}  // namespace layoutc
