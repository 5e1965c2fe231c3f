// The drifting seeker (kind 14, type 4): it leaves with a heading and a
// speed, coasts for a start delay, then steers toward a near target, wanders
// by a drift renewed at random times and loses speed to damping; it spins
// about the surface normal as fast as it moves. Its twelve-segment outline
// is shared by the whole kind, and its pulse is the opacity it is drawn
// with. The factory makes one at a time; kind 5 makes them in groups.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind14 : public Entity {
 public:
  // kind14_setup: heading in radians, speed before the launch factor.
  EntityKind14(const Vec4* position, float heading, float speed);

  void update() override;
  // The appearing pair of pulsing copies, then one copy at the pulse.
  void prepare_draw(const Mat44* transform) override;
  void on_contact(const Vec4* normal) override;
  void on_spawn_complete() override;

  float start_delay = 0.0f;
  float spin_phase = 0.0f;
  float pulse = 1.0f;  // the opacity of the drawn shape
  float wander_timer = 0.0f;
  Vec4 wander{};
  float spin_sign = 1.0f;
};

// Storage for one kind-14 entity, for entity_kind14_setup.
EntityKind14* entity_kind14_allocate();
// Sets a kind-14 entity up in the storage at the position, moving along
// (cos heading, sin heading) at the speed times the launch factor.
EntityKind14* entity_kind14_setup(EntityKind14* object, const Vec4* position, float heading, float speed);

// The kind's outline, built by its first object.
extern float kind14_outline[24][3];
extern uint8_t kind14_outline_built;

}  // namespace vantor
