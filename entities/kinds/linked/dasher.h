// Kind 27, the quarter-turn dasher: it spins in place, keeps spinning until
// its angle passes the next of four marks, snaps to it and takes that
// mark's axis, holds still while charging and then dashes along the axis,
// leaving an exhaust trail. While charging and dashing it ignores hits.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind27 : public Entity {
 public:
  // entity_kind27_setup.
  explicit EntityKind27(const Vec4* position);

  // entity_kind27_update: the state step, the trail and the grid job.
  void update() override;
  // The facing from the spin angle.
  void post_update() override { update_heading(); }
  void update_heading() override;
  // entity_kind27_bounce: the shared bounce that also advances the angle.
  void on_contact(const Vec4* normal) override;
  // entity_kind27_touch.
  void hit(const HitRecord* record) override;
  // entity_kind27_noop_a.
  void glow() override {}
  // The state its update branches on, as the world counts it.
  int32_t state_word() const override { return state; }

  // The four state steps.
  void state_spin(float dt);
  void state_align(float dt);
  void state_hold(float dt);
  void state_dash(float dt);

  float spin_rate;
  float spin_angle = 0.0f;
  int32_t state = 0;
  float timer = 0.0f;
  uint8_t charging = 0;
  uint8_t dashing = 0;
  uint8_t trail = 0;
  float saved_angle = 0.0f;
  Vec4 dash_vector;
  DataHandle normal_params;
  DataHandle charge_params;
  // The heading the spin angle turns.
  Vec4 base_direction;
};

EntityKind27* entity_kind27_setup(void* storage, const Vec4* position);

}  // namespace vantor
