#pragma once
// tools/layering: the include rules of the tree, checked on every source file of a library.
//
//   layering-check ROOT
//
// The libraries stand in layers, base/ < gfx/ < platform/ < toolkit/ < components/ < the
// programs (brennik/, measure/), and a file includes only its own layer or the ones below.
// Inside a layer:
// - the toolkit's rooms stand on each other as docs/toolkit.md draws them: model/ on nothing
//   else of the toolkit, stored/ and graphics/ each on model/, forms/ on those three,
//   controls/ on all four; a toolkit folder outside these rooms has no floor, so no include
//   of the toolkit from it or into it passes;
// - the components (components/hemisphere/, components/info/) stand side by side, as do the
//   two programs: neither includes the other.
// A window system's headers (Windows, Xlib and its company, POSIX) and a backend's own headers
// (platform/x11/, platform/win32/, platform/fake/) are included only inside that backend;
// Xlib and libxcb only by the X11 backend's sources, never by its headers.
// A header of the tree is named from the root between quotes ("toolkit/forms/forms.h"): a
// name the check cannot place ("../forms/forms.h", "forms.h") would slip past every rule. A
// header of the tree between angle brackets is checked as one.
// Tests, tools and benchmarks are not libraries: they may reach into any layer.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

struct Violation {
  std::string file;     // relative to the root, with '/'
  int line = 0;         // from 1
  std::string include;  // as written, with its quotes or angle brackets
  std::string why;
};

// The top folders of the libraries, from the lowest layer up; the checker walks every one.
std::span<const std::string_view> LibraryFolders();

// What is wrong with `file` (relative to the root) including `header`, spelled between
// quotes or between angle brackets, or nothing.
std::optional<std::string> CheckInclude(std::string_view file, std::string_view header,
                                        bool angled);

// Every broken rule among the #include lines of `text`, the contents of `file`. Lines inside
// block comments do not count.
std::vector<Violation> CheckSource(std::string_view file, std::string_view text);

// Whether the checker reads `file` at all: a source or header of one of the libraries.
bool IsChecked(std::string_view file);

}  // namespace layering
