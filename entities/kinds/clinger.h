// The clinger (type number 62): launched at the participant it aims at, it
// spins along the line through that participant's companion and, once close
// enough, clings to it at a fixed offset; three at once stun the companion.
// A hit releases its cling before it is handled. A companion that goes lets
// its clingers fly free again.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class Companion;

class Clinger : public Entity {
 public:
  // clinger_init.
  explicit Clinger(const Vec4* position);
  // Leaves the companion's record of its clingers.
  ~Clinger() override;

  // clinger_update.
  void update() override;
  // clinger_orient.
  void post_update() override;
  // entity_bounce_on_contact.
  void on_contact(const Vec4* contact) override;
  // clinger_receive_hit.
  void hit(const HitRecord* record) override;

  float spin_rate = 0.0f;
  float spin_angle = 0.0f;
  Vec4 cling_offset;
  Companion* clung_companion = nullptr;
};

Clinger* clinger_init(void* storage, const Vec4* position);

}  // namespace vantor
