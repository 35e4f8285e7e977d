// Any bytes given to the BMP reader: it must either refuse them with a BmpError or give an
// image that survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gfx/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const gfx::Image img = gfx::ReadBmp(std::span(data, size));
    const gfx::Image again = gfx::ReadBmp(gfx::WriteBmp(img));
    if (!(again == img)) __builtin_trap();
  } catch (const gfx::BmpError&) {
  }
  return 0;
}
