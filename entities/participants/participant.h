// The participant: the world object one player steers (type number 1), a
// member of target_list. Only the fields the entity services read so far.
#pragma once

#include <cstdint>

#include "core/shared_object.h"
#include "entities/entity/entity.h"

namespace vantor {

class ScriptProp;

// The countdowns of a participant, seconds of play; slot 5 is the freeze.
struct TimerTable {
  float slots[14] = {};
};
inline constexpr int32_t kFreezeTimerSlot = 5;

class Participant : public Entity {
 public:
  // Joins the tail of target_list.
  Participant(const Vec4* position, const char* data_name);
  ~Participant() override;

  SharedObject shared;
  int32_t side = 0;  // 1 and 2 are the two sides
  int32_t play_entry_index = 0;  // the participant's play entry
  int32_t player_index = 0;      // its participant record
  int32_t colour_number = 1;     // 1-based colour choice
  uint8_t player_setting_flag = 0;  // auto-aim: aim_target is kept
  WorldObject* aim_target = nullptr;
  TimerTable timers;
  ObjectListNode target_link{this};
  // Play's marks: a set byte blocks the hold-to-leave gesture; the bonus
  // flash and the applied option choice (-1 none).
  uint8_t leave_block = 0;
  float bonus_flash = 0.0f;
  int32_t choice = -1;
};

// Every participant, oldest first.
OwningObjectList& target_list();

// Scales the motion of ordinary world objects (not the participant-style or
// free ones); 1.0 until the participant code slows the world.
extern float world_time_scale;

// The participant's reaction to an armed obstacle it touches: it dies by a
// hit of kind 2 without a source. The protection that spares it, the
// switch of every hazard's state and the scripts' event arrive with the
// participant's defeat.
void participant_hazard_contact(WorldObject* participant, const Vec4* contact, ScriptProp* hazard);
// The nearest live, unfrozen participant other than the seeker; with
// require_local only those available here. Null when none.
WorldObject* target_find_nearest(const WorldObject* seeker, bool require_local);

}  // namespace vantor
