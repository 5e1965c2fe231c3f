// Kind 36, charges that sit where they are placed and detonate once: the
// overlap variant (0) when something overlaps it, the target variant (1)
// when its linked target comes close; a hit detonates it too and kills it.
// Kind 39, droppers that move toward their target, stop, drop a target
// charge, turn by a random angle about the field's axis and move on.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class Kind36 : public Entity {
 public:
  // kind36_init.
  Kind36(const Vec4* position, uint8_t variant);

  // kind36_update.
  void update() override;
  // kind36_hit.
  void hit(const HitRecord* record) override;
  // kind36_turn.
  void update_heading() override;
  // kind36_idle.
  void glow() override {}

  uint8_t triggered = 0;
  uint8_t detonated = 0;
  uint8_t variant = 0;
  float turn_angle = 0.0f;
};

class Kind39 : public Entity {
 public:
  // kind39_init.
  explicit Kind39(const Vec4* position);

  // kind39_update.
  void update() override;
  // kind39_contact.
  void on_contact(const Vec4* normal) override;
  // kind39_idle.
  void glow() override {}

  float move_timer = 0.0f;
  float stop_timer = 0.0f;
};

Kind36* kind36_init(void* storage, const Vec4* position, uint8_t variant);
void kind36_bind_variant(Kind36* charge);
// Runs once: the burst, then with a linked target the slot item and an
// owned object launched at it.
void kind36_detonate(Kind36* charge);
Kind39* kind39_init(void* storage, const Vec4* position);

}  // namespace vantor
