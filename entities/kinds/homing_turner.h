// Kind 32, the homing entity that turns on its shooter: it homes on its
// target at a cruising speed until its first hit, then flies straight at
// the owner of that hit in its after-hit colour and kills itself when its
// countdown runs out or it meets a wall. Further hits do nothing.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind32 : public Entity {
 public:
  // entity_kind32_setup.
  explicit EntityKind32(const Vec4* position);

  // entity_kind32_step.
  void update() override;
  // entity_kind32_update_heading, after the step.
  void post_update() override { update_heading(); }
  void update_heading() override;
  void on_contact(const Vec4* normal) override;
  void hit(const HitRecord* record) override;
  // entity_kind32_draw: the kind's shape in white.
  void prepare_draw(const Mat44* matrix) override;
  // Two operations that do nothing.
  void glow() override {}
  void hub_items() override {}

  int32_t kind_word = 0;
  uint8_t homing = 1;
  float countdown = 0.0f;
};

// The colours while homing and after the hit, and the 8 outline points of an
// entity without a definition (the title's data, not read-only).
extern float kind32_colour[4];
extern float kind32_fade_colour[4];
extern float kind32_outline[8][3];

EntityKind32* entity_kind32_setup(void* storage, const Vec4* position);

}  // namespace vantor
