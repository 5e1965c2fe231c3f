// The spiral orbiter (kind 15, type 23): it places itself each step on a
// spiral about the lowest-ranked participant, its angle growing with the
// square of its age and its radius shrinking with age to a floor of 1, in
// the surface plane with its facing as the zero angle.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind15 : public Entity {
 public:
  // kind15_setup.
  explicit EntityKind15(const Vec4* position);

  void update() override;
  void on_contact(const Vec4* normal) override;

  float age = 0.0f;
};

EntityKind15* entity_kind15_setup(void* storage, const Vec4* position);
// The orbit radius at an age: the start radius shrinking, never below 1.
float entity_kind15_orbit_radius(float age);

}  // namespace vantor
