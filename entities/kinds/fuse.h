// The fuse (kind id 23): it drifts with damping and keeps apart from its
// own kind. A hit of kind 1 lights its fuse instead of killing it (a further
// one starts it again); when the fuse has burnt for the delay the entity
// kills itself with hit kind 3. A second outline shrinks with the time left.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class FuseEntity : public Entity {
 public:
  // fuse_setup.
  explicit FuseEntity(const Vec4* position);

  // fuse_update.
  void update() override;
  // fuse_hit.
  void hit(const HitRecord* record) override;
  // fuse_draw.
  void prepare_draw(const Mat44* placement) override;
  void on_contact(const Vec4* normal) override;

  float fuse_timer = 0.0f;
  uint8_t fuse_lit = 0;
};

FuseEntity* fuse_setup(void* storage, const Vec4* position);
// The size factor of the second outline: the time left (not below 0) times
// the spread and the marker factor.
float fuse_marker_factor(const FuseEntity* fuse);

}  // namespace vantor
