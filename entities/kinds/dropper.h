// The dropper (kind id 46): launched at its target, it drifts at a cruising
// speed with a small random kick each step, drops a reward at a fixed period
// and takes ten hits; the eleventh kills it.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class DropperEntity : public Entity {
 public:
  // The set-up: flags, size, colour, the launch and kick, the hits and the
  // drop timer; counted active, then the kind parameters applied.
  explicit DropperEntity(const Vec4* position);

  void update() override;
  // The facing update: the direction follows the motion.
  void update_heading() override;
  void on_contact(const Vec4* normal) override;
  void hit(const HitRecord* record) override;
  // The kind has no glow.
  void glow() override {}

  float drop_timer;
  int32_t hits_left;
};

// Constructs a dropper in the storage; returns it.
DropperEntity* dropper_setup(void* storage, const Vec4* position);
// Pulls the motion's length (over all four components) toward the cruising
// speed by the adjustment rate; a motion of no length stays zero.
void dropper_speed_regulate(Vec4* motion);
// The direction = the motion normalised; returns the speed.
float dropper_facing_update(DropperEntity* dropper);

}  // namespace vantor
