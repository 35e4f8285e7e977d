#include "platform/embedded/resource_images.h"

#include <utility>

#include "gfx/bmp.h"
#include "gfx/ico.h"

namespace platform {
namespace {

// gfx reads and writes the formats; here its errors become the resource lookup's own.
template <typename F>
auto Converted(F&& convert) {
  try {
    return std::forward<F>(convert)();
  } catch (const gfx::BmpError& e) {
    throw ResourceImageError(e.what());
  }
}

}  // namespace

std::vector<std::uint8_t> BmpFileFromDib(std::span<const std::uint8_t> dib) {
  return Converted([&] { return gfx::BmpFileFromDib(dib); });
}

std::vector<std::uint8_t> IconBmpFromDib(std::span<const std::uint8_t> dib) {
  return Converted([&] { return gfx::IconImageToBmp32(dib); });
}

std::span<const std::uint8_t> IcoFileImage(std::span<const std::uint8_t> ico, int size) {
  return Converted([&] { return gfx::IcoFileImage(ico, size); });
}

std::uint16_t IconGroupImageId(std::span<const std::uint8_t> group, int size) {
  return Converted([&] { return gfx::IconGroupImageId(group, size); });
}

}  // namespace platform
