// What the spawn patterns read of the players' objects (the target list):
// the title's start-up installs the participants' list; with none installed
// there are no targets (AbsentSpawnTargets).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct SpawnTarget {
  Vec4 position;
  Vec4 motion;                // the first vector of its motion block
  uint32_t flags = 0;         // bit 0x1: queued for removal
  int32_t surface_hint = -1;  // its own hint word of the field's surface query
  int32_t team = 0;           // its participant's team word
};

inline constexpr uint32_t kTargetQueuedFlag = 0x1;

class SpawnTargets {
 public:
  virtual ~SpawnTargets() = default;
  // The target list in list order.
  virtual size_t target_count() = 0;
  virtual SpawnTarget* target_at(size_t index) = 0;
  // The live target with the lowest ranking value (filter 1: only those
  // that pass the participants' flag test), or null.
  virtual SpawnTarget* target_find_lowest(int32_t filter) = 0;
};

// The installed list (an empty one when none is installed).
SpawnTargets& spawn_targets();
// Installs a list (null restores the empty one); not owned.
void spawn_targets_set(SpawnTargets* targets);

}  // namespace vantor
