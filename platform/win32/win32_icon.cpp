#include "platform/win32/win32_icon.h"

#include <windows.h>

#include <vector>

#include "platform/win32/win32_gdi.h"
#include "platform/win32/win32_present.h"

namespace platform::win32 {

void DestroyIconHandle(void* icon) {
  DestroyIcon(static_cast<HICON>(icon));
}

Icon MakeIcon(const gfx::Image& image, int width, int height) {
  if (image.Empty() || width <= 0 || height <= 0 || width > 256 || height > 256) return {};
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  GdiObject colour(CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!colour || bits == nullptr) return {};
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    const gfx::Color* in =
        image.Row(static_cast<int>(static_cast<long long>(y) * image.Height() / height));
    for (int x = 0; x < width; ++x) {
      // Full alpha: our images have no transparency, and an all-zero alpha channel would
      // make the system fall back to the mask.
      pixels[static_cast<std::size_t>(y) * width + x] =
          ColorToDibPixel(in[static_cast<long long>(x) * image.Width() / width]) | 0xFF000000u;
    }
  }
  GdiFlush();
  // An all-zero AND mask (rows padded to 16 bits): every pixel of the icon is drawn.
  const std::vector<std::uint8_t> zeros(static_cast<std::size_t>((width + 15) / 16 * 2) * height,
                                        0);
  GdiObject mask(CreateBitmap(width, height, 1, 1, zeros.data()));
  if (!mask) return {};
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmMask = static_cast<HBITMAP>(mask.Get());
  info.hbmColor = static_cast<HBITMAP>(colour.Get());
  // The icon gets copies of both bitmaps; ours go when this scope ends.
  return Icon(CreateIconIndirect(&info));
}

}  // namespace platform::win32
