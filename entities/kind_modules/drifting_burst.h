// Type 54 (kind 37): short-lived objects that the script spawn of a burst
// makes around one point, all launched with one vector plus a little jitter.
// The faster the launch, the shorter the life; they bounce off the field's
// edge and take their heading from their new motion.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class Kind37 : public Entity {
 public:
  // kind37_init.
  Kind37(const Vec4* position, const Vec4* launch);

  // kind37_update.
  void update() override;
  // kind37_contact.
  void on_contact(const Vec4* normal) override;
  // kind37_forward_hit: the hit reaction as given.
  void hit(const HitRecord* record) override { Entity::hit(record); }
  // kind37_idle.
  void glow() override {}
  // kind37_sound_a and kind37_sound_b: sounds 158 and 159 at the object;
  // the first once its appearing is over, the second when its lifetime
  // runs out.
  void sound_a();
  void sound_b();
  void on_spawn_complete() override { sound_a(); }

  Vec4 initial_velocity;
  float lifetime = 0.0f;
};

Kind37* kind37_init(void* storage, const Vec4* position, const Vec4* launch);
// The lifetime of a launch vector's length (all four components).
float kind37_lifetime(const Vec4* launch);
// The maker the burst spawn calls for each object.
Entity* kind37_make(const Vec4* position, const Vec4* launch);

}  // namespace vantor
