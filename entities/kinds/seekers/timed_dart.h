// The timed dart (kind 38, type 55): fired once at set-up straight at its
// target at a fixed speed, it flies without steering and removes itself once
// its lifetime has run below zero. Without a target it stays at rest.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind38 : public Entity {
 public:
  // kind38_setup.
  explicit EntityKind38(const Vec4* position);

  // kind38_lifetime_step.
  void update() override;
  void on_contact(const Vec4* normal) override;
  void on_spawn_complete() override;
  // The kind's empty operation.
  void glow() override;

  Vec4 launch_velocity{};
  float lifetime = 0.0f;
};

EntityKind38* entity_kind38_setup(void* storage, const Vec4* position);

}  // namespace vantor
