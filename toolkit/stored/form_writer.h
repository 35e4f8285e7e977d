#pragma once
// Writing components as a binary form stream (docs/form-stream.md): per component its
// published properties in declared order (those with a default only when different, and
// only when `stored` allows), then the extra values of DefineProperties, then the nested
// components that GetChildren lists and the root owns.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/model/component.h"

namespace tk {

class FormWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WriteOptions {
  // The class recorded for the root; empty: its own. The layout compiler builds a form as
  // its base class and records the program's form class ("TForm1") here.
  std::string root_class;
};

std::vector<std::uint8_t> WriteForm(TComponent& root, const WriteOptions& options = {});

}  // namespace tk
