// The splitter (kind 30): it homes on its target with a random sideways
// jitter, eases its speed toward a cruise, turns its facing by a steadily
// growing angle and bounces off walls. A hit by a shot splits it into four
// fragments flying off at right angles; any hit destroys it. A fragment
// flies straight, wears out by bounces and kind-1 hits and fades with its
// durability.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class Splitter : public Entity {
 public:
  // splitter_setup.
  explicit Splitter(const Vec4* position);

  // splitter_update.
  void update() override;
  // splitter_orient, after the step.
  void post_update() override;
  // entity_bounce_on_contact.
  void on_contact(const Vec4* contact) override;
  // splitter_hit.
  void hit(const HitRecord* record) override;

  float turn_rate = 0.0f;
  float turn_angle = 0.0f;
};

class SplitFragment : public Entity {
 public:
  // fragment_setup.
  SplitFragment(const Vec4* position, const Vec4* direction, float speed);

  // fragment_update.
  void update() override;
  // fragment_on_contact.
  void on_contact(const Vec4* contact) override;
  // fragment_receive_hit: kind 1 wears it, any other kind destroys it.
  void hit(const HitRecord* record) override;
  // fragment_prepare_draw: one extra shape from the kind data.
  void prepare_draw(const Mat44* transform) override;
  // The kind's empty operation.
  void glow() override {}

  int32_t durability = 0;
};

Splitter* splitter_setup(void* storage, const Vec4* position);
SplitFragment* fragment_setup(void* storage, const Vec4* position, const Vec4* direction, float speed);
// The four directions of a split: the axes turned by the splitter's angle.
void splitter_split_directions(Splitter* splitter, Vec4 out[4]);

}  // namespace vantor
