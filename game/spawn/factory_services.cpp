#include "game/spawn/factory_services.h"

#include <new>

#include "game/spawn/spawn_patterns.h"

namespace vantor {

namespace {
constexpr int32_t kDelayedSpawnKind = 50;
}  // namespace

ParticipantSpawner* participant_spawner_construct() { return new (std::nothrow) ParticipantSpawner; }

void play_stats_object_construct(PlayStatsObject* object) {
  if (object) object->constructed = 1;
}

void play_stats_object_destruct(PlayStatsObject* object) {
  if (object) object->constructed = 0;
}

void spawn_kind50_random() { spawn_clear_standard(kDelayedSpawnKind); }

void spawn_position_pick(Vec4* out, float distance) { *out = find_point_clear_of_targets(distance); }

// No kind keeps such a list yet.
void kind_list_objects_step(PlayStatsObject*) {}

}  // namespace vantor
