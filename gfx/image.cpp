#include "gfx/image.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gfx {
namespace {

int CheckedSide(int side) {
  if (side > kMaxImageSide) {
    throw std::length_error("image side of " + std::to_string(side) + " pixels is too large");
  }
  return std::max(side, 0);
}

}  // namespace

Image::Image(int width, int height) {
  SetSize(width, height);
}

void Image::SetSize(int width, int height) {
  width = CheckedSide(width);
  height = CheckedSide(height);
  if (std::int64_t{width} * height > kMaxImagePixels) {
    throw std::length_error("image of " + std::to_string(width) + " x " + std::to_string(height) +
                            " pixels is too large");
  }
  if (width == width_ && height == height_) return;
  std::vector<Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            kWhite);
  const int keep_w = std::min(width, width_);
  const int keep_h = std::min(height, height_);
  for (int y = 0; y < keep_h; ++y) {
    const Color* from = Row(y);
    std::copy(from, from + keep_w, pixels.data() + static_cast<std::size_t>(y) * width);
  }
  pixels_ = std::move(pixels);
  width_ = width;
  height_ = height;
}

void Image::Fill(Color c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
}

}  // namespace gfx
