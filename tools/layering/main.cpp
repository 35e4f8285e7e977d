// layering-check ROOT: every include of the libraries under ROOT that breaks the layering,
// one a line; exits 1 when there is any, 2 when ROOT cannot be read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "include_rules.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layering-check ROOT\n";
    return 2;
  }
  const fs::path root = argv[1];
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    std::cerr << "layering-check: " << root.string() << ": not a folder\n";
    return 2;
  }
  // Sorted, so that a run names the broken includes in the same order every time.
  std::vector<std::string> files;
  for (const auto top : layering::LibraryFolders()) {
    const fs::path dir = root / top;
    if (!fs::is_directory(dir, ec)) {
      std::cerr << "layering-check: " << dir.string() << ": missing\n";
      return 2;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      std::string rel = fs::relative(entry.path(), root).generic_string();
      if (layering::IsChecked(rel)) files.push_back(std::move(rel));
    }
  }
  std::sort(files.begin(), files.end());
  int broken = 0;
  for (const auto& rel : files) {
    std::ifstream in(root / rel, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (const auto& v : layering::CheckSource(rel, text.str())) {
      std::cout << v.file << ':' << v.line << ": " << v.include << ": " << v.why << '\n';
      ++broken;
    }
  }
  if (files.empty()) {
    std::cerr << "layering-check: no sources under " << root.string() << '\n';
    return 2;
  }
  std::cout << "layering-check: " << files.size() << " files, " << broken << " broken includes\n";
  return broken == 0 ? 0 : 1;
}
