// Read-only values of the render resources: the sprite drawables.
#pragma once

namespace vantor::resource_constants {

// Multiplies the vector handed to drawable_set_scale.
inline constexpr float kSpriteScaleFactor = 1.0f;
// A drawable whose up axis points along the camera's viewing axis by at
// least this much is culled.
inline constexpr float kSpriteFacingThreshold = 0.0f;

}  // namespace vantor::resource_constants
