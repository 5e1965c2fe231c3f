// The shielded ring (kind 25, type 37): it turns and thrusts while it is
// pulled toward the nearest participant. Only a hit from its front cone
// whose source moves against its facing reaches its kill; any other hit
// shoves it. A hit wave's own hit is never screened. Its outline, a
// 24-segment circle about a front spike, is shared by the whole kind.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind25 : public Entity {
 public:
  // kind25_setup.
  explicit EntityKind25(const Vec4* position);

  // kind25_update.
  void update() override;
  // The front-cone filter in front of the kill.
  void hit(const HitRecord* record) override;
  void on_contact(const Vec4* normal) override;

  float turn_angle = 0.0f;
  float spin_direction = 1.0f;
};

EntityKind25* entity_kind25_setup(void* storage, const Vec4* position);

extern float kind25_outline[64][3];
extern uint8_t kind25_outline_built;

}  // namespace vantor
