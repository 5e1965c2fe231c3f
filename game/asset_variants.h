// The asset variants' tables: per variant index (the game object's variant
// word) the path prefix of its images and their scale.
#pragma once

#include <cstdint>

namespace vantor {

// Entry i of the prefix and scale tables; an index outside them takes entry 0.
const char* variant_prefix_get(int32_t i);
float variant_scale_get(int32_t i);

}  // namespace vantor
