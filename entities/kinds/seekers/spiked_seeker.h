// The spiked seeker (kind 21, type 32): it chases its target with a pull
// that grows with its age, drifts, and loses speed to damping. A hit never
// harms it: it is pushed along the hitter's velocity, turned sideways when
// the hit is off-centre. Its 32-segment ring, every fourth corner further
// out, is shared by the whole kind.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind21 : public Entity {
 public:
  // kind21_setup (the seeker is not counted active).
  explicit EntityKind21(const Vec4* position);

  void update() override;
  void hit(const HitRecord* record) override;
  void on_contact(const Vec4* normal) override;

  float age = 0.0f;
  float drift_timer = 0.0f;
  Vec4 drift{};
};

EntityKind21* entity_kind21_setup(void* storage, const Vec4* position);

extern float kind21_outline[64][3];
extern uint8_t kind21_outline_built;

}  // namespace vantor
