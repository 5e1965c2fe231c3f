/*
 * Keeps one process-wide list pointer that is never null, since installing null falls back to the
 * shared empty list.
 */
#include "game/spawn/spawn_targets.h"

#include "game/spawn/spawn_targets_absent.h"

namespace vantor {

namespace {
AbsentSpawnTargets g_none;
SpawnTargets* g_targets = &g_none;
}  // namespace

SpawnTargets& spawn_targets() { return *g_targets; }

void spawn_targets_set(SpawnTargets* targets) { g_targets = targets ? targets : &g_none; }

}  // namespace vantor
