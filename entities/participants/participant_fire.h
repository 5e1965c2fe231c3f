// The participants' aiming and firing: the aim step that the participant
// update runs after the movement, the fire call sent to every machine, the
// neighbour shots of the timed power-up and the one place a shot is made.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class LargeWorldObject;
class Participant;
class PlayerRecord;
class WorldObject;

// participant_shot_spawn: a new shot linked to its owner; a participant
// owner dresses it in single-record play and counts it where it is local.
LargeWorldObject* participant_shot_spawn(WorldObject* owner, const Vec4* position, const Vec4* base_velocity,
                                         const Vec4* launch, int32_t variant, int32_t colour_scheme, float speed);
// Up to two aimed shots at the first eligible objects of the entity grid
// cells around the participant.
void participant_fire_at_neighbours(Participant* participant);

// participant_aim_step: the aim controls of the participant's pad, auto-aim,
// the triggers, shoulders, extra shot and team-pool bank, the countdowns,
// then participant_after_control. The second argument is the movement
// step's layout and is not read; the record is the player's (may be null).
void participant_aim_step(Participant* participant, uint32_t movement_layout, const PlayerRecord* record,
                          const Vec4* surface_axis);
// Sends the fire call to every machine when the gates allow a shot.
void participant_fire(Participant* participant, const Vec4* aim);
// The participant's trigger and shoulder handlers, called by the aim step
// with control B's value first: the special actions and the team action,
// and the choice stepped by the shoulders.
void participant_special_input(Participant* participant, float first_value, float second_value);
void participant_shoulders(Participant* participant, float left, float right);
// The spawn-ring message of the participant, from the machine that controls it.
void participant_send_spawn_ring(Participant* participant, uint32_t kind, uint32_t count, float radius);

// The two special actions (the input and the game flow start them).
void participant_use_special(Participant* participant);
void participant_use_second_special(Participant* participant);
// A script hands the participant a steering target: it becomes script-driven
// and its script age restarts.
void participant_set_script_target(Participant* participant, const Vec4* target);
// Sends the companion-run message of the participant.
void participant_send_companion_run(Participant* participant, float duration);

// The play-record events (record 0) and the scoring record's accessors: the
// team anchor when set, else the participant's own record.
void record_stock_a_award();
void record_special_stock_award();
void record_second_special_award();
void play_end_countdown_now();
void play_end_with_fixed_score();
int64_t participant_score_get(const Participant* participant);
int64_t participant_score_b_get(const Participant* participant);
int32_t participant_value_c_get(const Participant* participant);
float participant_rate_get(const Participant* participant);
void participant_rate_set(Participant* participant, float value);
struct ParticipantRecord;
ParticipantRecord* participant_team_anchor_get(const Participant* participant);
// Steps the own record's choice by one per press of either value.
void participant_choice_step(Participant* participant, float down_value, float up_value);
// Spends one unit of the first non-empty item stock (once per press).
void participant_item_use(Participant* participant);

}  // namespace vantor
