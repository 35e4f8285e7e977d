#include "capture.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "gfx/bmp.h"

namespace screen_check {

Capture ParsePixelDump(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  if (!(in >> word) || word != "checksum") throw CaptureError("not a pixel dump");
  std::string checksum, pixels_word;
  std::size_t count = 0;
  if (!(in >> checksum >> pixels_word >> count) || pixels_word != "pixels") {
    throw CaptureError("pixel dump: bad first line");
  }
  struct Px {
    int x, y;
    gfx::Color c;
  };
  std::vector<Px> px;
  px.reserve(count);
  int x0 = INT_MAX, y0 = INT_MAX, x1 = INT_MIN, y1 = INT_MIN;
  for (std::size_t i = 0; i < count; ++i) {
    Px p{};
    std::string hex;
    if (!(in >> p.x >> p.y >> hex)) throw CaptureError("pixel dump: fewer pixels than announced");
    p.c = static_cast<gfx::Color>(std::stoul(hex, nullptr, 16)) & 0xFFFFFF;
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
    px.push_back(p);
  }
  if (px.empty()) throw CaptureError("pixel dump: no pixels");
  if (static_cast<std::size_t>(x1 - x0 + 1) * static_cast<std::size_t>(y1 - y0 + 1) != count) {
    throw CaptureError("pixel dump: the pixels do not fill a rectangle");
  }
  Capture c{gfx::Image(x1 - x0 + 1, y1 - y0 + 1), {x0, y0}};
  for (const Px& p : px) c.image.SetPixel(p.x - x0, p.y - y0, p.c);
  return c;
}

Capture LoadCapture(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CaptureError("cannot read " + path);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.rfind("checksum", 0) == 0) return ParsePixelDump(bytes);
  try {
    const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    return {gfx::ReadBmp(data), {0, 0}};
  } catch (const gfx::BmpError& e) {
    throw CaptureError(path + ": " + e.what());
  }
}

}  // namespace screen_check
