// The pickup (type 16): a small world object placed at a point of the play
// field that drifts over the surface, slowly turns, bounces off walls and
// disappears after its lifetime. A participant touching it collects it:
// one of two counters of its record rises, or a random bonus is awarded.
// The attraction pass runs once per fixed step while play is not suspended.
#pragma once

#include <cstdint>

#include "data/formats/data_arena.h"
#include "entities/world/world_object.h"

namespace vantor {

class Pickup : public WorldObject {
 public:
  // pickup_init.
  Pickup(const Vec4* position, uint32_t subtype);
  // pickup_destroy.
  ~Pickup() override;

  // pickup_update.
  void update() override;
  // The kind's shape, as an entity draws it.
  void submit_shapes() override;
  // pickup_draw.
  void prepare_draw(const Mat44* matrix) override;
  // pickup_collect: the touch of the attraction pass.
  void touch(WorldObject* collector) override;
  // pickup_bounce.
  void on_contact(const Vec4* normal) override;
  // pickup_answer_one.
  virtual uint8_t answer_one() const { return 1; }

  ObjectListNode pickup_link{this};
  uint32_t subtype = 0;
  float lifetime_clock = 0.0f;
  float spin_angle = 0.0f;
  DataHandle kind_data;
};

// Every pickup, oldest first.
OwningObjectList& pickups();
void pickups_clear();

Pickup* pickup_init(void* storage, const Vec4* position, uint32_t subtype);
// A bonus pickup at a point of the play field; null when none was made.
Pickup* pickup_spawn();
// Once per fixed step while play is not suspended.
void pickup_attract_step();

}  // namespace vantor
