// The spinner (kind 50): it stays where it is pushed and turns its facing
// by an ever-growing angle about the surface normal; pushed against a wall
// it bounces off. A hit of any kind but 0 raises the game service's
// spinner flag before the kill.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class Spinner : public Entity {
 public:
  // spinner_setup.
  explicit Spinner(const Vec4* position);

  // spinner_update.
  void update() override;
  // entity_bounce_on_contact.
  void on_contact(const Vec4* contact) override;
  // spinner_hit.
  void hit(const HitRecord* record) override;
  // spinner_sound, once its spawning is over.
  void on_spawn_complete() override;
  // The kind's empty operation.
  void glow() override {}

  float turn_rate = 0.0f;
  float turn_angle = 0.0f;
};

Spinner* spinner_setup(void* storage, const Vec4* position);

}  // namespace vantor
