// Any text given to the layout compiler, with the model tests' classes: it must be refused
// with a LayoutSourceError or give a stream that the reader takes back unchanged.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <memory>
#include "fixtures.h"
#include "gfx/bmp.h"

#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_writer.h"
#include "toolkit/stored/layout_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const tk::ClassRegistry compile_classes = fx::Registry(false);
  static const tk::ClassRegistry read_classes = fx::Registry(true);
  const tk::layout::FileLoader pictures = [](const std::string& name) {
    if (name.size() % 2) throw std::runtime_error("no such file");
    return gfx::WriteBmp(gfx::Image(static_cast<int>(name.size() % 7) + 1, 2));
  };
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::uint8_t> stream;
  try {
    stream = tk::layout::Compile(text, "fuzz.layout", compile_classes, pictures).stream;
  } catch (const tk::LayoutSourceError&) {
    return 0;
  }
  // Read back into a root of the class it was built as, the stream must give itself again.
  const tk::layout::SourceObject source = tk::layout::Parse(text, "fuzz.layout");
  const std::string& built_as = source.stand_in.empty() ? source.class_name : source.stand_in;
  std::unique_ptr<tk::TComponent> root(compile_classes.Find(built_as)->Create(nullptr));
  tk::ReadOptions as_built;
  as_built.handlers = tk::ReadOptions::Handlers::kNamesOnly;
  as_built.root_class = tk::ReadOptions::RootClass::kStandIn;
  tk::ReadForm(stream, *root, compile_classes, as_built);  // a refusal here is a finding
  if (tk::WriteForm(*root, {source.class_name}) != stream) __builtin_trap();
  return 0;
}
