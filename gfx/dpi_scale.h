#pragma once
// Layouts are designed for 96 dots per inch; a window on a denser display shows them scaled
// by dpi / 96. Places, sizes and font heights are scaled as the classic class library scales
// its forms, so a layout comes out pixel for pixel where that library would put it.
#include <cstdint>

namespace gfx {

inline constexpr unsigned kDesignDpi = 96;

// value * numerator / denominator rounded to the nearest whole number, halves away from
// zero (the rounding of the classic MulDiv); denominator > 0.
constexpr int MulDiv(int value, int numerator, int denominator) {
  const std::int64_t p = static_cast<std::int64_t>(value) * numerator;
  const std::int64_t half = denominator / 2;
  return static_cast<int>(p >= 0 ? (p + half) / denominator : -((-p + half) / denominator));
}

// A length of the 96-dpi layout at `dpi`.
constexpr int ScaleToDpi(int value, unsigned dpi) {
  return MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

}  // namespace gfx
