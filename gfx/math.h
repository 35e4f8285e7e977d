#pragma once
// Arithmetic that must give the same doubles on every target.
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gfx {

// Two-argument arc tangent in (-pi, pi], the same bits on every target (the C libraries
// of the two targets differ in the last place, and callers floor the result). Within about
// one ulp of the exact value. Signed zeros, infinities and NaN behave as in C, so a y of
// -0.0 keeps its sign: Atan2(-0.0, -1) is -pi, the one result outside (-pi, pi].
double Atan2(double y, double x);

// Atan2(y, x) and Atan2(y, -x), bit for bit, for the price of one: both share the
// reduction of |y| / |x|.
struct AnglePair {
  double at_x;
  double at_minus_x;
};
AnglePair Atan2Mirrored(double y, double x);

// To nearest, an exact half to the even neighbour (the default rounding mode).
double RoundHalfEven(double v);

// The out-of-line forms, for any double: beyond the int range these saturate; NaN gives 0.
int RoundToIntSlow(double v);
int CeilToIntSlow(double v);
int FloorToIntSlow(double v);

// The same results, inline for the pixel loops: a value safely inside the int range takes
// one SSE2 conversion (cvtsd2si rounds in the current mode, which is to nearest with halves
// to even as RoundHalfEven; cvttsd2si truncates, corrected by one towards floor or ceiling);
// everything else, NaN included, goes to the forms above.
namespace detail {
inline constexpr double kIntSafe = 2147483647.0;
}

inline int RoundToInt(double v) {
#if defined(__SSE2__)
  if (std::fabs(v) < detail::kIntSafe) return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
  return RoundToIntSlow(v);
}

// For a value the caller knows to lie strictly within +/-2^31 - 1: the conversion alone.
inline int RoundToIntInRange(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  return RoundToIntSlow(v);
#endif
}

inline int FloorToInt(double v) {
#if defined(__SSE2__)
  if (std::fabs(v) < detail::kIntSafe) {
    const int t = _mm_cvttsd_si32(_mm_set_sd(v));
    return static_cast<double>(t) > v ? t - 1 : t;
  }
#endif
  return FloorToIntSlow(v);
}

inline int CeilToInt(double v) {
#if defined(__SSE2__)
  if (std::fabs(v) < detail::kIntSafe) {
    const int t = _mm_cvttsd_si32(_mm_set_sd(v));
    return static_cast<double>(t) < v ? t + 1 : t;
  }
#endif
  return CeilToIntSlow(v);
}

}  // namespace gfx
