// The title's shared angle constant (one full turn, in radians) and its
// reciprocal. A unit's reciprocal is the single-precision quotient of its
// dividend and the angle constant, rounded once; it is a compile-time
// constant here, so no start-up code computes it.
#pragma once

namespace vantor {

inline constexpr float unit_angle_constant = 6.28318530717958647692f;

// dividend / unit_angle_constant in single precision.
constexpr float unit_reciprocal(float dividend) { return dividend / unit_angle_constant; }

// The reciprocal of the shared dividend 1.0: a factor in place of a division
// by the angle constant.
inline constexpr float unit_angle_reciprocal = unit_reciprocal(1.0f);

}  // namespace vantor
