// The script zone (type 28): a disc the scripts place that grows to its
// full size, pushes the other entities out to its rim and waits for a
// participant's touch. The touch counts for that participant and starts a
// countdown; when it runs out the zone makes its successor at a new point,
// shrinks and leaves. spawn_point_pick keeps new objects away from the
// participants and the zones.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

enum ScriptZoneState : int32_t {
  zone_idle = 0,
  zone_touched = 1,
  zone_expiring = 2,
  zone_shrinking = 3,
};

class ScriptZone : public Entity {
 public:
  // script_zone_init.
  explicit ScriptZone(const Vec4* position);
  // The zone leaves script_zone_list.
  ~ScriptZone() override;

  // script_zone_update.
  void update() override;
  // script_zone_draw: its own placement matrix, scaled by the radius.
  void submit_shapes() override;
  // script_zone_reflect: mirrored whatever the motion's sense.
  void on_contact(const Vec4* normal) override;
  // script_zone_remove: only queued, no reward, effect or sound.
  void kill(const HitRecord* record) override;
  // script_zone_clear_byte: the shape drawing reads the kind parameters.
  void update_heading() override;
  // Two operations that do nothing.
  void glow() override {}
  void hub_items() override {}

  ObjectListNode zone_link{this};
  int32_t zone_state = zone_idle;
  float zone_timer = 0.0f;
};

// The 64 segments of every zone, built by the first zone.
extern float script_zone_outline[128][3];
extern uint8_t script_zone_outline_ready;
// The outline's angle scale (the title's data, not read-only), and its
// reciprocal kept beside it, which the zone does not read.
extern float script_zone_turn;
extern float script_zone_turn_reciprocal;

ScriptZone* script_zone_init(void* storage, const Vec4* position);
// A point of the play field clear of the participants' next places and of
// the zones (the 32nd tried when none is).
void spawn_point_pick(Vec4* result);

}  // namespace vantor
