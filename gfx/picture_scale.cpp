#include "gfx/picture_scale.h"

#include <algorithm>
#include <cstdint>

#include "gfx/dpi_scale.h"
#include "gfx/raster_ops.h"

namespace gfx {
namespace {

// Each pixel `factor` times in both directions: a whole-factor nearest-neighbour stretch.
Image Repeat(const Image& source, int factor) {
  Image out(source.Width() * factor, source.Height() * factor);
  out.SetMonochrome(source.Monochrome());
  StretchBlt(out, out.Bounds(), source, source.Bounds());
  return out;
}

// Where the centre of destination pixel `d` falls in the source, in 1/256 pixels, and the
// source pixel left of it with the weight of the one right of it. Whole numbers only, so
// that both builds produce the same pixels.
struct Tap {
  int first;
  int second;
  int weight;  // of `second`, 0..256
};

Tap TapFor(int d, int source_size, int dest_size) {
  const std::int64_t centre =
      ((2 * static_cast<std::int64_t>(d) + 1) * source_size * 256) / (2 * dest_size) - 128;
  const std::int64_t clamped = std::clamp<std::int64_t>(centre, 0, (source_size - 1) * 256);
  const int first = static_cast<int>(clamped / 256);
  return {first, std::min(first + 1, source_size - 1), static_cast<int>(clamped % 256)};
}

int Blend(int a, int b, int weight) {
  return (a * (256 - weight) + b * weight + 128) / 256;
}

Color Mix(Color a, Color b, int weight) {
  return MakeColor(Blend(RedOf(a), RedOf(b), weight), Blend(GreenOf(a), GreenOf(b), weight),
                   Blend(BlueOf(a), BlueOf(b), weight));
}

Image Bilinear(const Image& source, int width, int height) {
  Image out(width, height);
  for (int y = 0; y < height; ++y) {
    const Tap ty = TapFor(y, source.Height(), height);
    const Color* upper = source.Row(ty.first);
    const Color* lower = source.Row(ty.second);
    Color* to = out.Row(y);
    for (int x = 0; x < width; ++x) {
      const Tap tx = TapFor(x, source.Width(), width);
      to[x] = Mix(Mix(upper[tx.first], upper[tx.second], tx.weight),
                  Mix(lower[tx.first], lower[tx.second], tx.weight), ty.weight);
    }
  }
  return out;
}

}  // namespace

Image ScalePicture(const Image& source, int width, int height) {
  if (source.Empty() || width <= 0 || height <= 0) return Image();
  if (width == source.Width() && height == source.Height()) return source;
  const int factor = std::max(1, std::min(width / source.Width(), height / source.Height()));
  Image crisp = factor > 1 ? Repeat(source, factor) : source;
  if (crisp.Width() == width && crisp.Height() == height) return crisp;
  return Bilinear(crisp, width, height);
}

Image ScalePictureToDpi(const Image& source, unsigned dpi) {
  return ScalePicture(source, ScaleToDpi(source.Width(), dpi), ScaleToDpi(source.Height(), dpi));
}

}  // namespace gfx
