// Kind 34, the ring spawner: it drifts, then charges (shielded, absorbing
// the shots that hit it), and at the end of each charge stops and releases
// a ring of entities of the kind a script gave it. One the factory makes has
// no kind and a count of 0: it only drifts, charges and rests.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

struct KindParamRecord;

class EntityKind34 : public Entity {
 public:
  // entity_kind34_setup with the ring's kind, its count and the cycle's period.
  EntityKind34(const Vec4* position, int32_t spawn_kind, int32_t spawn_count, float period);

  // kind34_update.
  void update() override;
  // entity_kind34_face_motion.
  void post_update() override { update_heading(); }
  void update_heading() override;
  // entity_kind34_world_matrix.
  Mat44* compute_matrix(Mat44* result) override;
  // The shared wall bounce.
  void on_contact(const Vec4* normal) override;
  // entity_kind34_touch: shielded while charging.
  void hit(const HitRecord* record) override;

  float spin_rate;
  int32_t spawn_kind;
  int32_t spawn_count;
  float period;
  int32_t pending_count;
  float phase_timer = 1.0f;
  float charge_level = 0.0f;
  // Set while charging: the shield that absorbs hits.
  uint8_t hit_shield = 1;
  const KindParamRecord* own_params = nullptr;
  const KindParamRecord* charge_params = nullptr;
  const KindParamRecord* applied_params = nullptr;
};

EntityKind34* entity_kind34_setup(void* storage, const Vec4* position, int32_t spawn_kind, int32_t spawn_count,
                                  float period);

}  // namespace vantor
