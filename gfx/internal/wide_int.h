#pragma once
// Exact products of two 64-bit numbers, for geometry whose squares outgrow 64 bits. Written
// out in 32-bit halves because the 32-bit target has no 128-bit integer type.
#include <cstdint>

namespace gfx::internal {

struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
  friend bool operator<=(const U128& a, const U128& b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo <= b.lo;
  }
};

inline U128 Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_lo = a & 0xFFFFFFFFu, a_hi = a >> 32;
  const std::uint64_t b_lo = b & 0xFFFFFFFFu, b_hi = b >> 32;
  const std::uint64_t ll = a_lo * b_lo;
  const std::uint64_t lh = a_lo * b_hi;
  const std::uint64_t hl = a_hi * b_lo;
  const std::uint64_t hh = a_hi * b_hi;
  const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  U128 r;
  r.lo = (mid << 32) | (ll & 0xFFFFFFFFu);
  r.hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
  return r;
}

}  // namespace gfx::internal
