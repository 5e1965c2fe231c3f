// The wanderer (kind 1, type 18): a random kick every step with its speed
// pulled part of the way back to a cruise speed, so it meanders at about
// that speed; its facing follows the motion turned by a growing spin angle.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind1 : public Entity {
 public:
  // kind1_setup: a random signed spin, sometimes mirrored, and a start
  // velocity at its target plus a random push.
  explicit EntityKind1(const Vec4* position);

  void update() override;
  void update_heading() override;
  void post_update() override { update_heading(); }
  void on_contact(const Vec4* normal) override;
  void on_spawn_complete() override;

  float spin_rate = 0.0f;
  float spin_angle = 0.0f;
};

EntityKind1* entity_kind1_setup(void* storage, const Vec4* position);

}  // namespace vantor
