// Kinds 12 and 13, the rolling pair (one class, told apart by its variant):
// it runs straight along its facing, rolling about it, and when the point
// ahead of it meets the field's edge or an obstacle it is heading into, it
// eases into a turn by one of two angles (sound 79). While it runs straight
// it leaves a trail of particles behind it.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind12 : public Entity {
 public:
  // entity_kind12_setup.
  EntityKind12(const Vec4* position, uint8_t variant, float angle);

  // entity_kind12_update.
  void update() override;
  // entity_kind12_trail: the grid step, then the trail while running.
  void update_after_move() override;
  // entity_kind12_world_matrix: the surface basis rolled about the facing.
  Mat44* compute_matrix(Mat44* result) override;
  // The shared wall bounce.
  void on_contact(const Vec4* normal) override;
  // entity_kind12_sound, once its appearing is over.
  void on_spawn_complete() override;
  // entity_kind12_noop.
  void glow() override {}

  // The thrust and look-ahead scale.
  float level = 1.0f;
  float heading_angle;
  uint8_t turning = 0;
  // The signed angle of the turn still to make.
  float turn_timer = 0.0f;
  float roll;
  uint8_t variant;
};

EntityKind12* entity_kind12_setup(void* storage, const Vec4* position, uint8_t variant, float angle);

// The trail record, looked up once: unavailable for the rest of the run
// when its handle does not resolve then.
void kind12_trail_reset();

}  // namespace vantor
