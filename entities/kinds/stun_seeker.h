// The stun seeker (type number 63): launched at the participant it aims at,
// it steers along the line through that participant's companion and, once
// close enough, stuns the companion, leaves a hit wave and goes.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class StunSeeker : public Entity {
 public:
  // stun_seeker_init.
  explicit StunSeeker(const Vec4* position);

  // stun_seeker_update.
  void update() override;
  // stun_seeker_orient.
  void post_update() override;
  // entity_bounce_on_contact.
  void on_contact(const Vec4* contact) override;
};

StunSeeker* stun_seeker_init(void* storage, const Vec4* position);

class Companion;
// The companion of the participant an attacker aims at (null when none).
Companion* attacker_target_companion(const Entity* attacker);

}  // namespace vantor
