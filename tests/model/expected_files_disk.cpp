#include <fstream>
#include <iterator>
#include <stdexcept>

#include "expected_files.h"

std::vector<std::uint8_t> ExpectedFile(const std::string& name) {
  std::ifstream in(std::string(KEST_PICTURES_DIR) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("missing " + name);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
