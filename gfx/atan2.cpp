// A two-argument arc tangent of our own, so that both targets compute the same bits: the
// C libraries of the two targets differ in the last place. Only IEEE double additions,
// multiplications and divisions are used, which SSE2 rounds identically everywhere.
//
// atan(r) for r >= 0 is reduced to atan(c) + atan(t) with a breakpoint c in {0, 1/2, 1,
// 3/2, infinity} and t = (r - c) / (1 + c r), which keeps |t| < 7/16. atan(t) is
// t - t^3 P(t^2) with P a degree-10 polynomial, a Chebyshev fit of (t - atan t) / t^3 on
// [0, (7/16)^2] whose truncation error is below 0.2 ulp. atan(c) is carried as a high and
// a low part so the sum keeps the accuracy of the small term.
#include <cmath>

#include "gfx/math.h"

namespace gfx {
namespace {

constexpr double kPi = 3.141592653589793;  // the double nearest pi
constexpr double kPiLo = 1.2246467991473532e-16;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kHalfPiLo = 6.123233995736766e-17;
constexpr double kQuarterPi = 0.7853981633974483;

struct Breakpoint {
  double hi;
  double lo;
};
constexpr Breakpoint kAtanHalf{0.4636476090008061, 2.2698777452961687e-17};
constexpr Breakpoint kAtanOne{0.7853981633974483, 3.061616997868383e-17};
constexpr Breakpoint kAtanThreeHalves{0.982793723247329, 1.3903311031230998e-17};
constexpr Breakpoint kAtanInfinity{kHalfPi, kHalfPiLo};

// P(z) coefficients from z^0 upwards.
constexpr double kP[] = {
    0.33333333333333326, -0.1999999999998777,  0.1428571428314864,   -0.11111110900560475,
    0.09090900195560148, -0.07692087348767168, 0.06663239299107136,  -0.05847724720645106,
    0.05033942776485848, -0.03782521866106712, 0.017547235157290005,
};

// t^3 P(t^2), the part of atan(t) beyond t.
double Correction(double t) {
  const double z = t * t;
  double p = kP[10];
  for (int i = 9; i >= 0; --i) p = p * z + kP[i];
  return t * z * p;
}

// atan(r) for 0 <= r <= infinity.
double AtanNonNegative(double r) {
  if (r < 0.4375) return r - Correction(r);
  double t = 0;
  Breakpoint c{};
  if (r < 0.6875) {
    c = kAtanHalf;
    t = (2.0 * r - 1.0) / (2.0 + r);
  } else if (r < 1.1875) {
    c = kAtanOne;
    t = (r - 1.0) / (r + 1.0);
  } else if (r < 2.4375) {
    c = kAtanThreeHalves;
    t = (2.0 * r - 3.0) / (2.0 + 3.0 * r);
  } else {
    c = kAtanInfinity;
    t = -1.0 / r;
  }
  return c.hi - ((Correction(t) - c.lo) - t);
}

}  // namespace

AnglePair Atan2Mirrored(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return {x + y, -x + y};
  const bool y_negative = std::signbit(y);
  const bool x_negative = std::signbit(x);
  const double ay = std::fabs(y);
  const double ax = std::fabs(x);
  // Both angles in [0, pi], the sign of y applied at the end; `left` is the one for the
  // negative x of the pair.
  double right = 0;
  double left = 0;
  if (ay == 0) {
    right = 0.0;
    left = kPi;
  } else if (ax == 0) {
    right = left = kHalfPi;
  } else if (std::isinf(ax) && std::isinf(ay)) {
    right = kQuarterPi;
    left = 3.0 * kQuarterPi;
  } else if (std::isinf(ax)) {
    right = 0.0;
    left = kPi;
  } else if (std::isinf(ay)) {
    right = left = kHalfPi;
  } else {
    // The quotient may overflow to infinity or underflow to zero; both are handled by the
    // reduction (atan(inf) = pi/2, atan(0) = 0).
    right = AtanNonNegative(ay / ax);
    left = kPi - (right - kPiLo);
  }
  if (y_negative) {
    right = -right;
    left = -left;
  }
  return x_negative ? AnglePair{left, right} : AnglePair{right, left};
}

double Atan2(double y, double x) {
  return Atan2Mirrored(y, x).at_x;
}

}  // namespace gfx
