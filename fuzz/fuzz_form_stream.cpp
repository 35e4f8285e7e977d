// Any bytes given to the form stream reader, with the model tests' classes (a property of
// every kind, extra values, nesting, handlers): it must refuse them with a FormStreamError,
// leaving an existing root as it was, or build a form whose stream reads back to itself.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fixtures.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tk::ClassRegistry registry = fx::Registry(true);
  const std::span<const std::uint8_t> input(data, size);
  try {
    auto root = tk::ReadNewForm(input, registry);
    const auto written = tk::WriteForm(*root);
    const auto again = tk::WriteForm(*tk::ReadNewForm(written, registry));
    if (again != written) __builtin_trap();
  } catch (const tk::FormStreamError&) {
  }

  fx::TForm1 form(nullptr);
  try {
    tk::ReadForm(input, form, registry);
  } catch (const tk::FormStreamError&) {
    if (form.ComponentCount() != 0 || form.Loading()) __builtin_trap();
  }
  return 0;
}
