// The target list with nothing installed: no targets. What tests derive
// their lists from, overriding what they use.
#pragma once

#include "game/spawn/spawn_targets.h"

namespace vantor {

class AbsentSpawnTargets : public SpawnTargets {
 public:
  size_t target_count() override { return 0; }
  SpawnTarget* target_at(size_t index) override { return nullptr; }
  SpawnTarget* target_find_lowest(int32_t filter) override { return nullptr; }
};

}  // namespace vantor
