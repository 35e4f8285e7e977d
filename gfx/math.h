#pragma once
// Arithmetic that must give the same doubles on every target.
namespace gfx {

// Two-argument arc tangent in (-pi, pi], the same bits on every target (the C libraries
// of the two targets differ in the last place, and callers floor the result). Within about
// one ulp of the exact value. Signed zeros, infinities and NaN behave as in C, so a y of
// -0.0 keeps its sign: Atan2(-0.0, -1) is -pi, the one result outside (-pi, pi].
double Atan2(double y, double x);

// To nearest, an exact half to the even neighbour (the default rounding mode).
double RoundHalfEven(double v);
// Beyond the int range these saturate; NaN gives 0.
int RoundToInt(double v);
int CeilToInt(double v);
int FloorToInt(double v);

}  // namespace gfx
