// The drifter (type 80): made by the scripts (a formation of type 80) with a
// colour, it drifts at a constant velocity, pulses while young, blinks while
// its life runs out and leaves quietly at its end. A hit earns the full kill
// only when it brings the drifters to a multiple of six. The drifter group
// follows a marked set of drifters for the scripts and game flow.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class Drifter : public Entity {
 public:
  // drifter_setup.
  Drifter(const Vec4* position, const float colour[4]);

  // drifter_update.
  void update() override;
  // drifter_hit.
  void hit(const HitRecord* record) override;
  // The kind's empty operation.
  void glow() override {}

  float age = 0.0f;
  float life = 0.0f;
  uint8_t marked = 0;
  float base_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

struct DrifterGroup {
  uint8_t cleared = 0;
  uint8_t marking = 0;
  uint8_t marked_lost = 0;
  uint8_t armed = 0;
  int32_t marked_count = 0;
  int32_t drifter_count = 0;
};
extern DrifterGroup drifter_group;

Drifter* drifter_setup(void* storage, const Vec4* position, const float colour[4]);
void drifter_group_reset();
// Marking on (and the group armed), marking off, armed.
void drifter_group_start_marking();
void drifter_group_stop_marking();
void drifter_group_arm();

}  // namespace vantor
