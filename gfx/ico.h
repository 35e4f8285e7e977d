#pragma once
// Icons: the ICO file's directory, the icon group resource (the same directory with resource
// numbers in place of offsets), and an icon image, a DIB of twice its height holding the
// colour bits and then the 1-bit AND mask. Errors are BmpErrors saying what.
#include <cstdint>
#include <span>
#include <vector>

#include "gfx/bmp.h"

namespace gfx {

// The directory of an ICO file with one image of `bits` a pixel and `colours` palette
// entries (0 for none), which follows at once: `image_bytes` long from byte 22 on.
inline constexpr std::uint32_t kIcoOneImageDirectoryBytes = 6 + 16;
void AppendIcoDirectory(std::vector<std::uint8_t>& out, int width, int height, int colours,
                        int bits, std::uint32_t image_bytes);

// An icon image as a 32-bit BMP file, bottom row first, each pixel blue, green, red and a
// fourth byte that is 255 for opaque pixels and 0 for transparent ones (which are black); an
// icon without transparent pixels has 0 there throughout. PNG images are refused.
std::vector<std::uint8_t> IconImageToBmp32(std::span<const std::uint8_t> dib);

// The image of `size` x `size` pixels with the most colours from an ICO file (the first image
// when there is none of that size).
std::span<const std::uint8_t> IcoFileImage(std::span<const std::uint8_t> ico, int size);

// The resource number of that image from an icon group resource.
std::uint16_t IconGroupImageId(std::span<const std::uint8_t> group, int size);

}  // namespace gfx
