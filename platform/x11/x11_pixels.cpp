#include "platform/x11/x11_pixels.h"

namespace platform::x11 {

PixelFormat::PixelFormat(unsigned long red_mask, unsigned long green_mask, unsigned long blue_mask)
    : red_(Analyse(red_mask)), green_(Analyse(green_mask)), blue_(Analyse(blue_mask)) {}

PixelFormat::Mask PixelFormat::Analyse(unsigned long mask) {
  Mask m;
  if (mask == 0) return m;
  while (!(mask & 1ul)) {
    mask >>= 1;
    ++m.shift;
  }
  while (mask & 1ul) {
    mask >>= 1;
    ++m.bits;
  }
  if (m.bits > 16) m.bits = 16;  // no visual has more; keeps the shifts in range
  return m;
}

int PixelFormat::Expand(unsigned long pixel, Mask m) {
  if (m.bits == 0) return 0;
  unsigned long v = (pixel >> m.shift) & ((1ul << m.bits) - 1);
  if (m.bits >= 8) return static_cast<int>(v >> (m.bits - 8));
  // Replicate the high bits into the low ones so full intensity reads back as 255.
  unsigned long out = 0;
  for (int filled = 0; filled < 8; filled += m.bits) out = (out << m.bits) | v;
  int total = ((8 + m.bits - 1) / m.bits) * m.bits;
  return static_cast<int>(out >> (total - 8));
}

gfx::Color PixelFormat::FromVisual(unsigned long pixel) const {
  return gfx::MakeColor(Expand(pixel, red_), Expand(pixel, green_), Expand(pixel, blue_));
}

}  // namespace platform::x11
