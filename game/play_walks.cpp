// The per-step walks and measures of a play. The world object's step comes
// with the entity worker's per-step update, so the two walks have nothing to
// hand their members to yet; the measures and announcements come with
// their rules.
#include "game/play_update.h"

namespace vantor {

void participants_step(PlaySessionObject*, float) {}
void world_objects_step(PlaySessionObject*, float) {}
void outside_zone_time_step(PlaySessionObject*, float) {}
void activity_level_update(PlaySessionObject*) {}
void participant_appear_burst(PlaySessionObject*, float) {}
void award_tier_announce_step(PlaySessionObject*) {}
void participant_respawn_step(PlaySessionObject*, float) {}
void play_field_clear(PlaySessionObject*, uint8_t) {}

}  // namespace vantor
