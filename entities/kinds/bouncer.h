// The bouncer (kind id 24): it starts on the play-field surface heading one
// of four ways (its facing turned about the surface normal), pushes along
// its heading with damping, and a contact turns both its motion and its
// heading away from the surface. Its spin turns the facing by an angle that
// grows every update.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class BouncerEntity : public Entity {
 public:
  // bouncer_setup.
  explicit BouncerEntity(const Vec4* position);

  // bouncer_update.
  void update() override;
  // bouncer_spin: the kind's re-orientation step.
  void update_heading() override;
  // bouncer_reflect_motion.
  void on_contact(const Vec4* normal) override;
  // bouncer_sound: sound 151 at the bouncer.
  void sound();
  // The kind's sound plays once its appearing is over.
  void on_spawn_complete() override { sound(); }

  Vec4 move_direction;
  float turn_rate = 0.0f;
  float turn_angle = 0.0f;
};

BouncerEntity* bouncer_setup(void* storage, const Vec4* position);

}  // namespace vantor
