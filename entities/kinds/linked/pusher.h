// Kind 17, the glowing pusher, and kind 18, the drifting shooter: two
// drifters with damped motion. The pusher shoves every entity that overlaps
// it; a shot into its front cone kills it, any other shot makes it glow and
// grow by a unit of radius. The shooter fires at the nearest participant of
// this peer once a second, each on its own random phase.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind17 : public Entity {
 public:
  // entity_kind17_setup.
  explicit EntityKind17(const Vec4* position);

  // entity_kind17_update.
  void update() override;
  // The shared wall bounce.
  void on_contact(const Vec4* normal) override;
  // entity_kind17_on_hit: dies from the front or from anything but a shot,
  // grows from every other shot.
  void kill(const HitRecord* record) override;
  // entity_kind17_separate.
  void separate(float search_radius, float strength);

  float kind17_glow = 0.0f;
};

class EntityKind18 : public Entity {
 public:
  // entity_kind18_setup.
  explicit EntityKind18(const Vec4* position);

  // entity_kind18_update.
  void update() override;
  // The shared wall bounce.
  void on_contact(const Vec4* normal) override;
  // entity_kind18_sound, once its appearing is over.
  void on_spawn_complete() override;

  float kind18_fire_timer;
};

EntityKind17* entity_kind17_setup(void* storage, const Vec4* position);
EntityKind18* entity_kind18_setup(void* storage, const Vec4* position);

// The point c of the segment a-b closest to p; 1 when it lies within r of p.
uint32_t segment_closest_point_within(const Vec4* p, const Vec4* a, const Vec4* b, Vec4* c, float r);

}  // namespace vantor
