#pragma once
// A digest of an image, kept with a test to show that its pixels are as they were.
#include <cstdint>

#include "gfx/image.h"

namespace kest_test {

// 64-bit FNV-1a over the sizes, the monochrome flag and the pixels.
inline std::uint64_t DigestOf(const gfx::Image& img, std::uint64_t h = 0xCBF29CE484222325ull) {
  auto mix = [&h](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 0x100000001B3ull;
    }
  };
  mix(static_cast<std::uint32_t>(img.Width()));
  mix(static_cast<std::uint32_t>(img.Height()));
  mix(img.Monochrome() ? 1 : 0);
  for (gfx::Color c : img.Pixels()) mix(c);
  return h;
}

}  // namespace kest_test
