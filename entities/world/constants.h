// Read-only values of the world objects: defaults, thresholds and the texts
// that name definitions.
#pragma once

#include <cstdint>

namespace vantor::world_constants {

// Construction defaults of every world object.
inline constexpr float kDefaultBaseRadius = 16.0f;
inline constexpr float kDefaultKindValue = 1.0f;
// Headings and xyz normalisation keep vectors not longer than this as they are.
inline constexpr float kNormalizeThreshold = 1.0e-6f;

// Definitions are looked up under this prefix and the object's name.
inline constexpr char kDefinitionKeyPrefix[] = "objects/";

// Kind parameters: spin rates are in degrees per second in the data.
inline constexpr float kSpinRateScale = 0.017453292519943295f;
// The surface parameter every kind's set-up gives its object.
inline constexpr float kSurfaceParam = 1.0f;
// Render-entry angles are in degrees in the data.
inline constexpr float kEntryAngleScale = 0.017453292519943295f;

// The list a world object's attachment (its strip) is created in.
inline constexpr int32_t kAttachmentList = 0;

}  // namespace vantor::world_constants
