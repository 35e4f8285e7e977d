#include <stdexcept>

#include "base/ascii.h"
#include "expected_files.h"
#include "platform/resources.h"

// resources_test.rc links each file once more as RCDATA under its name in capitals, without
// dot: "MAINICONICO".
std::vector<std::uint8_t> ExpectedFile(const std::string& name) {
  std::string id;
  for (char c : name) {
    if (c != '.' && c != '-') id += base::AsciiUpper(c);
  }
  auto data = platform::FindResource(platform::ResourceKind::kFormStream, id);
  if (!data) throw std::runtime_error("missing " + name);
  return {data->begin(), data->end()};
}
