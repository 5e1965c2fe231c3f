// Read-only values of the shared maths: the in-out curves' half-duration
// factor and their second-half offset, and the grid waves' clamp bounds,
// ring search threshold and ring push factor.
#pragma once

namespace vantor::maths_constants {

inline constexpr float kEaseHalf = 0.5f;
inline constexpr float kEaseOffset = 2.0f;

// Grid waves: the bounds of their [0, 1] clamp; the largest |R^2 - d^2| at
// which a ring still answers a point; the factor of a ring's push amplitude
// while the game asks for harder pushes.
inline constexpr double kGridWaveClampLow = 0.0;
inline constexpr double kGridWaveClampHigh = 1.0;
inline constexpr float kGridWaveSearchThreshold = 1.0e6f;
inline constexpr float kGridWaveAmplitudeFactor = 2.0f;

}  // namespace vantor::maths_constants
