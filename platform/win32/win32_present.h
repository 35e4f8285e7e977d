#pragma once
// Our pixels in GDI bitmaps. gfx keeps 0x00BBGGRR; a 32-bit DIB stores B, G, R, 0 in memory,
// which reads as 0x00RRGGBB: every transfer swaps red and blue.
#include <cstdint>

#include "gfx/image.h"
#include "platform/win32/win32_gdi.h"

namespace platform::win32 {

constexpr std::uint32_t ColorToDibPixel(gfx::Color c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
constexpr gfx::Color DibPixelToColor(std::uint32_t p) {
  return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
}

// Copies `area` of `src` (clipped to both) into a top-down 32-bit pixel block of
// `dib_width` x `dib_height` at the same coordinates.
void CopyImageToDib(const gfx::Image& src, const gfx::Rect& area, std::uint32_t* dib, int dib_width,
                    int dib_height);

// A top-down 32-bit DIB section selected into its own memory device context.
class DibSection {
 public:
  // Empty (Valid() false) when the sides are not positive or GDI refuses.
  DibSection(int width, int height);
  ~DibSection();
  DibSection(const DibSection&) = delete;
  DibSection& operator=(const DibSection&) = delete;

  bool Valid() const { return bits_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The HDC, as void* so that this header needs no <windows.h>.
  void* Dc() const { return dc_.Get(); }
  std::uint32_t* Bits() const { return bits_; }
  // GDI may still be writing into the bits; call before reading them.
  void Flush() const;

 private:
  int width_ = 0;
  int height_ = 0;
  // In this order: the bitmap is deleted after it has left the device context, and before
  // the device context goes.
  MemoryDc dc_ = NewMemoryDc();
  GdiObject bitmap_;
  void* old_bitmap_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

}  // namespace platform::win32
