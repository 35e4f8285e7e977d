#pragma once
// Arithmetic that must give the same doubles on every target.
namespace gfx {

// Two-argument arc tangent in (-pi, pi], the same bits on every target (the C libraries
// of the two targets differ in the last place, and callers floor the result).
double Atan2(double y, double x);

// To nearest, an exact half to the even neighbour (the default rounding mode).
double RoundHalfEven(double v);
int RoundToInt(double v);
int CeilToInt(double v);
int FloorToInt(double v);

}  // namespace gfx
