// The game's side of the spawn patterns' targets: the participants of the
// target list.
#pragma once

#include "game/spawn/spawn_targets.h"

namespace vantor {

SpawnTargets& game_spawn_targets();

}  // namespace vantor
