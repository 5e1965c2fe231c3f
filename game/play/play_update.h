// The companions of the per-step play update besides the two walks: the
// measures, the award announcements, the respawns and the field clears.
#pragma once

#include <cstdint>

namespace vantor {

class Participant;
class PlaySessionObject;
struct PlayEntry;

void outside_zone_time_step(PlaySessionObject* session, float dt);
void activity_level_update(PlaySessionObject* session);
void participant_appear_burst(PlaySessionObject* session, float dt);
// The burst's latch as the program starts it: clear.
void appear_latch_init();
void award_tier_announce_step(PlaySessionObject* session);
void participant_respawn_step(PlaySessionObject* session, float dt);
// The companion the local player's profile picks: the companion kind of the
// record its selected entry names (false without an entry, a record or a
// kind), the entry's level less one and the option entry's less one (0
// without an option entry).
bool profile_companion_choice(int32_t* kind, int32_t* level, int32_t* option);
// The profile's companion, or else the one the play's settings ask for.
bool companion_choice_get(int32_t* kind, int32_t* level, int32_t* option);
// The companion of a participant that takes its play entry, at the
// entry's place: the one the choice gives, none in a play of one record, on
// a shared screen or under the respawn allowance. The play's start and
// every respawn make one.
void play_entry_companion(const PlayEntry* entry, Participant* participant);
// Destroy requests to the entities (all but the spared ones unless forced)
// and removal of the large world objects (variant 9 spared unless forced)
// and of the objects of the three further kinds' lists.
void play_field_clear(PlaySessionObject* session, uint8_t force);
// Destroy requests to every entity not spared, except those of type 59.
void entities_kill_all();

}  // namespace vantor
