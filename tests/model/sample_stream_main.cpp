// Writes the sample layout's stream, for the embedding test to link as a resource.
#include <fstream>

#include "fixtures.h"
#include "sample.h"
#include "toolkit/stored/layout_source.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const auto compiled = tk::layout::Compile(fx::kSampleSource, "sample.layout", fx::Registry(false),
                                            fx::SampleFiles());
  std::ofstream out(argv[1], std::ios::binary);
  out.write(reinterpret_cast<const char*>(compiled.stream.data()),
            static_cast<std::streamsize>(compiled.stream.size()));
  return out ? 0 : 1;
}
