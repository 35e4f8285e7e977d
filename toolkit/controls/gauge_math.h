#pragma once
// Gauge arithmetic over the whole signed 64-bit range: memory figures in bytes go far beyond
// 32 bits, and min/max/progress from outside must never overflow or divide by zero.
#include <cstdint>

namespace tk {

// floor(part * 100 / whole) for 0 <= part <= whole, exact; 0 when whole is 0.
int PercentOf(std::uint64_t part, std::uint64_t whole);
// How much of `length` pixels the given percentage fills, truncated (0..length).
int FilledLength(int percent, int length);
// Progress clamped to [min, max], as part and whole of the range. An empty or inverted range
// (which a form passes through while it sets the two limits one after the other) gives 0 of 0.
struct GaugeFraction {
  std::uint64_t part = 0;
  std::uint64_t whole = 0;
};
GaugeFraction GaugeRange(std::int64_t min, std::int64_t max, std::int64_t progress);

}  // namespace tk
