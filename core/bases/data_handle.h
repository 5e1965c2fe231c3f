// The weak reference game code keeps instead of a pointer into loaded data.
// It lives here, below the data layer, because records that lower layers read
// (the play field's kind definition) hold one.
#pragma once

#include <cstdint>

namespace vantor {

// Weak reference to a record inside a block: target is the block's slot
// number plus one (0 is the null block), valid while the serials match.
struct DataHandle {
  uint32_t target = 0;
  uint16_t serial = 0;
  uint16_t offset = 0;
};
static_assert(sizeof(DataHandle) == 8);

}  // namespace vantor
