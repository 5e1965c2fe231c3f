// Read-only values of the shared maths: the in-out curves' half-duration
// factor and their second-half offset.
#pragma once

namespace vantor::maths_constants {

inline constexpr float kEaseHalf = 0.5f;
inline constexpr float kEaseOffset = 2.0f;

}  // namespace vantor::maths_constants
