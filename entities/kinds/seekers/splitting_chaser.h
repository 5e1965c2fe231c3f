// The splitting chaser (kind 4, type 9): it chases its target with damping
// and faces it with a side-to-side wobble. A shot, or any hit of kind 7,
// splits it into three shards launched with the hitting object's velocity
// before it dies.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind4 : public Entity {
 public:
  // kind4_setup.
  explicit EntityKind4(const Vec4* position);

  void update() override;
  void update_heading() override;
  void post_update() override { update_heading(); }
  // The kill: a shot or a hit of kind 7 splits it first. Its touch passes
  // every hit on to it.
  void kill(const HitRecord* record) override;
  void on_contact(const Vec4* normal) override;
  void on_spawn_complete() override;

  float wobble_phase = 0.0f;
  float wobble_angle = 0.0f;
};

EntityKind4* entity_kind4_setup(void* storage, const Vec4* position);
// The angle of shard j of a split whose random offset is the given one:
// spaced a third of a turn apart, wrapped to half a turn either side.
float entity_kind4_shard_angle(int32_t j, float offset);

}  // namespace vantor
