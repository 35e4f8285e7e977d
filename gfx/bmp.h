#pragma once
// BMP files: written as 32-bit bottom-up without colour table; read at 1, 4, 8, 24 and 32
// bits, bottom-up and top-down, uncompressed or 32-bit bit fields.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/image.h"

namespace gfx {

class BmpError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Images above this many pixels are refused before anything is allocated.
inline constexpr std::int64_t kMaxBmpPixels = 64LL * 1024 * 1024;

std::vector<std::uint8_t> WriteBmp(const Image& img);
Image ReadBmp(std::span<const std::uint8_t> data);  // throws BmpError

}  // namespace gfx
