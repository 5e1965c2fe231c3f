// Kind 2, the wobbling chaser: it pulls itself toward its target with a
// pull that grows every step the target exists, damps its motion and
// wobbles, its x and y scales swinging in opposite senses.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind2 : public Entity {
 public:
  // entity_kind2_setup.
  explicit EntityKind2(const Vec4* position);

  // entity_kind2_step.
  void update() override;
  // entity_kind2_aim, after the step; final, so the step's aim is a direct call.
  void post_update() override { update_heading(); }
  void update_heading() final;
  void on_contact(const Vec4* normal) override;
  // entity_kind2_sound, once its spawning is over.
  void on_spawn_complete() override;

  float pull = 0.0f;
  float phase = 0.0f;
  float phase_cos = 0.0f;
};

// The kind's colour and its 8 outline points (the title's data, not
// read-only).
extern float kind2_colour[4];
extern float kind2_outline[8][3];

EntityKind2* entity_kind2_setup(void* storage, const Vec4* position);

}  // namespace vantor
