// The per-step measures of a play and the rules that come later: the
// outside-zone time, the activity level, the appear burst, the award
// announcements, the respawns and the field clear do nothing yet.
#include "game/play/play_update.h"

namespace vantor {

void outside_zone_time_step(PlaySessionObject*, float) {}
void activity_level_update(PlaySessionObject*) {}
void participant_appear_burst(PlaySessionObject*, float) {}
void award_tier_announce_step(PlaySessionObject*) {}
void participant_respawn_step(PlaySessionObject*, float) {}
void play_field_clear(PlaySessionObject*, uint8_t) {}

}  // namespace vantor
