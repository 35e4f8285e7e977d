#include "platform/win32/win32_present.h"

#include <windows.h>

namespace platform::win32 {

void CopyImageToDib(const gfx::Image& src, const gfx::Rect& area, std::uint32_t* dib, int dib_width,
                    int dib_height) {
  if (dib == nullptr) return;
  const gfx::Rect r = area.Intersect(src.Bounds()).Intersect({0, 0, dib_width, dib_height});
  if (r.Empty()) return;
  for (int y = r.top; y < r.bottom; ++y) {
    const gfx::Color* in = src.Row(y);
    std::uint32_t* out = dib + static_cast<std::size_t>(y) * dib_width;
    for (int x = r.left; x < r.right; ++x) out[x] = ColorToDibPixel(in[x]);
  }
}

DibSection::DibSection(int width, int height) {
  if (width <= 0 || height <= 0 || width > gfx::kMaxImageSide || height > gfx::kMaxImageSide) {
    return;
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: top-down, row 0 first in memory
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  if (!dc_) return;
  void* bits = nullptr;
  bitmap_ = GdiObject(
      CreateDIBSection(static_cast<HDC>(dc_.Get()), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || bits == nullptr) return;
  old_bitmap_ = SelectObject(static_cast<HDC>(dc_.Get()), static_cast<HGDIOBJ>(bitmap_.Get()));
  bits_ = static_cast<std::uint32_t*>(bits);
  width_ = width;
  height_ = height;
}

DibSection::~DibSection() {
  if (old_bitmap_ != nullptr) {
    SelectObject(static_cast<HDC>(dc_.Get()), static_cast<HGDIOBJ>(old_bitmap_));
  }
}

void DibSection::Flush() const {
  GdiFlush();
}

}  // namespace platform::win32
