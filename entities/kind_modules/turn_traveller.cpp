/*
 * Alternates turning on the spot with straight runs, using two clocks: while turn_time is above
 * zero the entity turns, and once it has dropped below zero travel_time counts the run down. The
 * end of a run reloads turn_time and draws the sense of the next turn. The loop sound's handle is
 * created when a run first needs it, is kept between runs, and is given up in the destructor.
 */
#include "entities/kind_modules/turn_traveller.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_kill.h"
#include "entities/kind_modules/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_track.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace mc = kind_module_constants;

OwningObjectList& kind47_list() {
  static OwningObjectList list;
  return list;
}

void kind47_list_clear() { owning_list_clear(&kind47_list()); }

Kind47::Kind47(const Vec4* at) : Entity(at, mc::kTravellerType, mc::kTravellerDataName) {
  object_list_append(&kind47_list(), &list_node);
  turn_time = mc::kTravellerTurnTime;
  travel_time = mc::kTravellerTimeBase;
  // With nothing left to turn, the first phase is a plain wait, and the first run leaves along the
  // starting direction.
  turn_remaining = 0.0f;
  loop_sound = kNullSoundHandle;
  radius = mc::kStandardRadius;
  flags |= mc::kTravellerFlags;
  scale_x = scale_y = scale_z = mc::kTravellerScale;
  colour_set(colour, mc::kTravellerColour);
  velocity = Vec4{};
  entity_activate_kind(this);
  loop_sound = kNullSoundHandle;
}

Kind47* kind47_init(void* storage, const Vec4* position) { return new (storage) Kind47(position); }

Kind47::~Kind47() {
  if (sound_handle_valid(loop_sound)) {
    sound_command14_post(loop_sound, mc::kTravellerLoopDestroyText);
    sound_command9_post(loop_sound);
    sound_command7_post(loop_sound);
    loop_sound = kNullSoundHandle;
  }
  object_list_unlink(&list_node);
}

void Kind47::update() {
  colour_set(colour, mc::kTravellerColour);
  const float step = world_services().step_length();
  if (turn_time > 0.0f) {
    turn_time -= step;
    // The cap is the full angle times the step, so a whole turn takes one unit of time. The last
    // part is clipped to what remains: with 0.01 left and a cap of 0.02 it turns 0.01 and cannot
    // overshoot.
    const float cap = step * mc::kTravellerTurnAngle;
    const float turn = std::fabs(turn_remaining) < cap ? turn_remaining : std::copysign(cap, turn_remaining);
    turn_remaining -= turn;
    direction = kind_turned(this, direction, turn);
    vec4_normalize(&direction);
    // The update that takes the clock below zero starts the run, so speed and run time are set
    // once per run.
    if (turn_time < 0.0f) {
      const float r = float(mt19937_next(&game_random())) * mc::kRandomUnitScale;
      travel_time = mc::kTravellerTimeBase + r * mc::kTravellerTimeSpread;
      velocity = v4_mul(direction, mc::kTravellerSpeed);
      if (!sound_handle_valid(loop_sound)) sound_instance_create(&loop_sound, mc::kTravellerLoopSound);
      sound_instance_restart(loop_sound);
    }
    return;
  }
  travel_time -= step;
  if (!(travel_time < 0.0f)) return;
  turn_time = mc::kTravellerTurnTime;
  velocity = Vec4{};
  // Just the sign of the draw counts; a draw of exactly zero turns the negative way.
  const float v = random_float_scaled(&game_random(), 1.0f);
  turn_remaining = v > 0.0f ? mc::kTravellerTurnAngle : -mc::kTravellerTurnAngle;
  if (sound_handle_valid(loop_sound)) sound_command14_post(loop_sound, mc::kTravellerLoopStopText);
}

void Kind47::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void Kind47::hit(const HitRecord* record) {
  // The handle stays set here, so the destructor still posts its own text and command 7 before
  // clearing it.
  if (sound_handle_valid(loop_sound)) {
    sound_command14_post(loop_sound, mc::kTravellerLoopKillText);
    sound_command9_post(loop_sound);
  }
  sound_trigger(mc::kTravellerKillSound);
  entity_kill_default(this, record);
}

}  // namespace vantor
