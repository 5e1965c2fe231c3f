// Read-only values of the random-value records and the randomised set-ups'
// effects.
#pragma once

#include <cstdint>

namespace vantor::random_record_constants {


// The point-list effects' strips: tested against the depth without writing
// it, added to what lies under them, both sides drawn; a run shorter than
// this has no direction of its own.
constexpr int32_t kEffectDepthMode = 2;
constexpr int32_t kEffectBlendMode = 2;
constexpr int32_t kEffectCullMode = 0;
constexpr float kStripSideEpsilon = 1.0e-6f;

}  // namespace vantor::random_record_constants
