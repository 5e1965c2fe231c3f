// The swarm carrier (kind id 11) drifts over the play field's surface and
// keeps up to eight swarm members around itself: eight at its set-up, then
// one at a time on its respawn timer. Members hang on their carrier like
// weights on springs, pulse, flash when struck and die at the sixth hit; a
// member whose carrier is gone kills itself quietly.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class SwarmCarrier : public Entity {
 public:
  // swarm_carrier_setup: the outline, counted active, the eight members,
  // then the kind parameters.
  explicit SwarmCarrier(const Vec4* position);

  // swarm_carrier_update.
  void update() override;
  void on_contact(const Vec4* normal) override;
  // swarm_carrier_sound: sound 81 at the carrier.
  void sound();
  // The kind's sound plays once its appearing is over.
  void on_spawn_complete() override { sound(); }

  int32_t member_count = 0;
  float respawn_timer = 0.0f;
};

class SwarmMember : public Entity {
 public:
  // swarm_member_setup: counted in the owner's member_count (the owner
  // must be set).
  SwarmMember(const Vec4* position, SwarmCarrier* owner);
  // swarm_member_destroy: the owner counts one member fewer.
  ~SwarmMember() override;

  // swarm_member_update.
  void update() override;
  // swarm_member_hit.
  void hit(const HitRecord* record) override;
  void on_contact(const Vec4* normal) override;
  // swarm_member_idle.
  void glow() override {}

  float phase = 0.0f;
  int32_t hit_points = 0;
  float flash = 0.0f;
};

SwarmCarrier* swarm_carrier_setup(void* storage, const Vec4* position);
SwarmMember* swarm_member_setup(void* storage, const Vec4* position, SwarmCarrier* owner);
// The pulsed size of a member at its phase.
float swarm_member_size(float phase);
// The carrier's speed relaxation: the length moves toward the target speed
// by the rate; a motion not longer than the epsilon stays as it is.
void swarm_carrier_relax_speed(Vec4* velocity);

extern float swarm_member_outline[16][3];
extern uint8_t swarm_member_outline_built;
extern float swarm_carrier_outline[32][3];
extern uint8_t swarm_carrier_outline_built;

}  // namespace vantor
