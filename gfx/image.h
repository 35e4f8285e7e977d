#pragma once
// The one bitmap type of the system: W x H pixels of 0x00BBGGRR, created white.
#include <cstdint>
#include <utility>
#include <vector>

#include "gfx/color.h"
#include "gfx/geometry.h"

namespace gfx {

// Largest side and largest pixel count accepted for an image (256 MB of pixels); larger
// requests throw std::length_error, saying the size asked for, instead of trying to allocate
// gigabytes. Each side alone is not enough: two sides at the limit are four gigabytes.
inline constexpr int kMaxImageSide = 32768;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{64} * 1024 * 1024;

class Image {
 public:
  Image() = default;
  Image(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  // Keeps the overlapping pixels; new pixels are white. Negative sides count as 0. A size
  // beyond the limits is refused and leaves the image as it was.
  void SetSize(int width, int height);
  void Fill(Color c);

  // Reads outside give kOutsideRead; writes outside are ignored.
  Color Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return kOutsideRead;
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
  }
  void SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
  }

  // Unchecked row access for the raster loops.
  Color* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Color* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::vector<Color>& Pixels() const { return pixels_; }

  // A monochrome image holds only black and white; when it is the source of a block copy
  // onto a colour image its white and black are mapped (see MonoColors in raster_ops.h).
  bool Monochrome() const { return monochrome_; }
  void SetMonochrome(bool m) { monochrome_ = m; }

  // The depth of the file the image was read from, which writing it keeps (a picture stored
  // in a form takes no more room than its file): bits a pixel, 32 for an image made here,
  // and at 8 bits and fewer the file's colour table. Pixels are what they are either way.
  int FileBits() const { return file_bits_; }
  const std::vector<Color>& FileColours() const { return file_colours_; }
  void SetFileDepth(int bits, std::vector<Color> colours) {
    file_bits_ = bits;
    file_colours_ = std::move(colours);
  }

  friend bool operator==(const Image& a, const Image& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  bool monochrome_ = false;
  int file_bits_ = 32;
  std::vector<Color> file_colours_;
  std::vector<Color> pixels_;
};

}  // namespace gfx
