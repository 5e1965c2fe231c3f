#include "game/spawn/spawn_targets.h"

namespace vantor {

namespace {
SpawnTargets g_none;
SpawnTargets* g_targets = &g_none;
}  // namespace

SpawnTargets& spawn_targets() { return *g_targets; }

void spawn_targets_set(SpawnTargets* targets) { g_targets = targets ? targets : &g_none; }

}  // namespace vantor
