// The spinning shard (kind 35, type 10): it leaves with a turn and a speed
// on top of a base velocity, capped, then pushes itself along its facing
// while the facing turns at its own rate, curving steadily; drawn white in
// its kind's shape. The factory makes shards at rest; the splitting chaser
// makes three at a time with the hitting object's velocity.
#pragma once

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind35 : public Entity {
 public:
  // kind35_setup.
  EntityKind35(const Vec4* position, const Vec4* base_velocity, float angle, float speed);

  void update() override;
  void prepare_draw(const Mat44* transform) override;
  void on_contact(const Vec4* normal) override;
  void on_spawn_complete() override;

  float spin_rate = 0.0f;
};

EntityKind35* entity_kind35_setup(void* storage, const Vec4* position, const Vec4* base_velocity, float angle,
                                  float speed);

}  // namespace vantor
