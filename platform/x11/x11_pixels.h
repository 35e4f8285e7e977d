#pragma once
// Our pixels are 0x00BBGGRR; a TrueColor visual says where its channels sit through masks
// (usually red 0xFF0000, so a plain copy would swap red and blue).
#include <cstdint>

#include "gfx/color.h"

namespace platform::x11 {

class PixelFormat {
 public:
  PixelFormat(unsigned long red_mask, unsigned long green_mask, unsigned long blue_mask);
  unsigned long ToVisual(gfx::Color c) const {
    return Channel(gfx::RedOf(c), red_) | Channel(gfx::GreenOf(c), green_) |
           Channel(gfx::BlueOf(c), blue_);
  }
  gfx::Color FromVisual(unsigned long pixel) const;

 private:
  struct Mask {
    int shift = 0;
    int bits = 0;
  };
  static Mask Analyse(unsigned long mask);
  static unsigned long Channel(int v, Mask m) {
    if (m.bits == 0) return 0;
    unsigned long scaled = m.bits <= 8 ? static_cast<unsigned long>(v) >> (8 - m.bits)
                                       : (static_cast<unsigned long>(v) << (m.bits - 8)) |
                                             (static_cast<unsigned long>(v) >> (16 - m.bits));
    return scaled << m.shift;
  }
  static int Expand(unsigned long pixel, Mask m);
  Mask red_, green_, blue_;
};

}  // namespace platform::x11
