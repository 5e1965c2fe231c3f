// The sine the game takes of a float: the double sine rounded to float,
// float(std::sin(double(x))), the same bits. The library's sine guards the
// rounding mode and reduces through tables on every call; a float argument
// of moderate size needs neither. The short form below is accurate to far
// better than a float's half unit, so its rounding is the library's
// wherever the result does not lie close to a halfway point between two
// floats; there (about one argument in two million), for zero (whose sign
// must stay) and for large, infinite or NaN arguments, the library's sine
// answers. Every float of magnitude below 65536 gives the library's bits.
#pragma once

#include <cmath>

namespace vantor {

inline float float_sine(float x) {
  const double d = double(x);
  if (!(std::fabs(d) < 65536.0) || d == 0.0) return float(std::sin(d));
  // Nearest multiple of pi (ties to even), then the remainder by three
  // pieces of pi: the first two have 33 bits, so their products with k
  // (below 2^15) are exact and so is the first difference.
  constexpr double kOneOverPi = 0x1.45f306dc9c883p-2;
  constexpr double kRound = 0x1.8p52;
  constexpr double kPi1 = 0x1.921fb544p+1;
  constexpr double kPi2 = 0x1.0b4611a6p-33;
  constexpr double kPi3 = 0x1.3198a2e037073p-68;
  const double k = (d * kOneOverPi + kRound) - kRound;
  const double r = ((d - k * kPi1) - k * kPi2) - k * kPi3;
  const double z = r * r;
  // Taylor terms to r^21 over |r| <= pi/2: the first left out is below
  // 2^-59 of the sine. One polynomial, no branch on the quadrant.
  double s = 1.0 / 51090942171709440000.0;
  s = s * z - 1.0 / 121645100408832000.0;
  s = s * z + 1.0 / 355687428096000.0;
  s = s * z - 1.0 / 1307674368000.0;
  s = s * z + 1.0 / 6227020800.0;
  s = s * z - 1.0 / 39916800.0;
  s = s * z + 1.0 / 362880.0;
  s = s * z - 1.0 / 5040.0;
  s = s * z + 1.0 / 120.0;
  s = s * z - 1.0 / 6.0;
  s = r + r * (z * s);
  // An odd multiple of pi turns the sign.
  s *= double(1 - 2 * (int(k) & 1));
  // Both ends of a margin far wider than the error round alike: so does the
  // library's sine, which lies between them.
  const double margin = std::fabs(s) * 0x1p-46;
  const float low = float(s - margin);
  if (low != float(s + margin)) return float(std::sin(d));
  return low;
}

}  // namespace vantor
