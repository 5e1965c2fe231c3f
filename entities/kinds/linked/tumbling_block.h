// Kind 33, the tumbling block: rests a random while, then tries one of the
// four axis directions and, when nothing is in the way (the field's edge, a
// player, another block), rolls one step that way turning about its side,
// and rests again. While shielded it takes no hits; a shot that hits it is
// marked touched.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind33 : public Entity {
 public:
  // entity_kind33_setup.
  explicit EntityKind33(const Vec4* position);

  // entity_kind33_update: the roll or the rest.
  void update() override;
  // entity_kind33_face_motion.
  void post_update() override { update_heading(); }
  void update_heading() override;
  // entity_kind33_world_matrix: the surface basis turned by the roll.
  Mat44* compute_matrix(Mat44* result) override;
  // The shared wall bounce.
  void on_contact(const Vec4* normal) override;
  // entity_kind33_touch.
  void hit(const HitRecord* record) override;
  // entity_kind33_sound, once its appearing is over.
  void on_spawn_complete() override;
  // entity_kind33_noop.
  void glow() override {}
  // The state its update branches on, as the world counts it.
  int32_t state_word() const override { return state; }

  // entity_kind33_rest_update and entity_kind33_roll_update.
  void rest_update(float dt);
  void roll_update(float dt);
  // entity_kind33_step_is_free: direction 0 is +y, 1 +x, 2 -y, 3 -x.
  bool step_is_free(int32_t direction) const;

  float roll_rate = 0.0f;
  float roll_angle = 0.0f;
  float roll_spare = 0.0f;
  float state_timer;
  int32_t state = 0;
  int32_t step_direction = 0;
  uint8_t hit_shield = 1;
};

EntityKind33* entity_kind33_setup(void* storage, const Vec4* position);

}  // namespace vantor
