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
// with control B's value first: the special actions and the team action.
void participant_special_input(Participant* participant, float first_value, float second_value);
void participant_shoulders(Participant* participant, float left, float right);

}  // namespace vantor
