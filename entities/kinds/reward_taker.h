// Kind 26, the spinning piece taker: it heads for its target with a random
// scatter and spin, turns by an ever-growing angle, steers to the nearest
// reward piece and takes each that comes within reach. Every piece makes it
// spin faster and pull harder; after the sixth it bursts on the next step
// and leaves without a kill.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind26 : public Entity {
 public:
  // entity_kind26_setup.
  explicit EntityKind26(const Vec4* position);

  // entity_kind26_step.
  void update() override;
  // entity_kind26_update_heading, after the step.
  void post_update() override { update_heading(); }
  void update_heading() override;
  void on_contact(const Vec4* normal) override;
  // entity_kind26_sound, once its spawning is over.
  void on_spawn_complete() override;

  float spin_rate = 0.0f;
  float spin_angle = 0.0f;
  int32_t pieces_taken = 0;
  uint8_t burst_pending = 0;
};

// The kind's colour (the title's data, not read-only): set-up and every step
// take it.
extern float kind26_colour[4];

EntityKind26* entity_kind26_setup(void* storage, const Vec4* position);

}  // namespace vantor
