// pixmap2bmp SOURCE.txt [--size N] OUTPUT...: turns a picture kept as text into the files the
// build links and installs. Each output's extension picks its format: .bmp a BMP (of the depth
// the map asks for, 32 bits by default), .ico a 16-colour icon, .png an RGBA PNG of N x N pixels
// (the map's own size without --size; --size applies to the outputs after it).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "image_files.h"
#include "pixmap.h"
#include "png_file.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: pixmap2bmp SOURCE.txt [--size N] OUTPUT.bmp|OUTPUT.ico|OUTPUT.png...\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "pixmap2bmp: cannot read " << argv[1] << "\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    const pixmap::Pixmap map = pixmap::Parse(text);
    int size = -1;  // the map's own
    for (int i = 2; i < argc; ++i) {
      const std::string out_name = argv[i];
      if (out_name == "--size") {
        if (i + 1 == argc) {
          std::cerr << "pixmap2bmp: --size needs a number\n";
          return 2;
        }
        size = std::atoi(argv[++i]);
        continue;
      }
      std::vector<std::uint8_t> bytes;
      if (EndsWith(out_name, ".png")) {
        bytes = pixmap::Png(size < 0 ? pixmap::Scaled(map, map.width, map.height)
                                     : pixmap::Scaled(map, size, size));
      } else if (EndsWith(out_name, ".bmp")) {
        bytes = pixmap::Bmp(map);
      } else if (EndsWith(out_name, ".ico")) {
        bytes = pixmap::Icon16(map);
      } else {
        std::cerr << "pixmap2bmp: " << out_name << ": the name must end in .bmp, .ico or .png\n";
        return 2;
      }
      std::ofstream out(out_name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::cerr << "pixmap2bmp: cannot write " << out_name << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "pixmap2bmp: " << argv[1] << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
