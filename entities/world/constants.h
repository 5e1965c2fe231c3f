// Read-only values of the world objects.
#pragma once

namespace vantor::world_constants {

// Construction defaults of every world object.
inline constexpr float kDefaultBaseRadius = 16.0f;
inline constexpr float kDefaultKindValue = 1.0f;
// Start headings not longer than this are kept as they are.
inline constexpr float kNormalizeThreshold = 1.0e-6f;
// The surface parameter every kind's set-up gives its object.
inline constexpr float kSurfaceParam = 1.0f;

}  // namespace vantor::world_constants
