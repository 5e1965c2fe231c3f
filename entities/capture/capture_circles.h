// Capture circles (type 40): a circle grows from radius 1 to its largest,
// pushes every other entity out of itself and captures the capturable
// objects (type 6) that touch it. Once one of its captures is listed, it
// runs a timed cycle of colour fades, places its successor at a free point
// of the play field, shrinks and removes itself. kind28_list holds the
// circles, kind3_list the capturable objects.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class Kind28;

// What a circle captures: an entity of type 6 on kind3_list that keeps the
// circle that captured it.
class CapturableEntity : public Entity {
 public:
  CapturableEntity(const Vec4* position, const char* data_name);
  ~CapturableEntity() override;

  ObjectListNode kind3_node{this};
  Kind28* spot_link = nullptr;
};

class Kind28 : public Entity {
 public:
  // kind28_init.
  explicit Kind28(const Vec4* position);
  ~Kind28() override;

  // kind28_update.
  void update() override;
  // kind28_draw.
  void prepare_draw(const Mat44* matrix) override;

  ObjectListNode list_node{this};
  uint32_t spot_state = 0;
  float spot_timer = 0.0f;
};

Kind28* kind28_init(void* storage, const Vec4* position);
// A circle at a free point of the play field.
Kind28* kind28_create();
OwningObjectList& kind28_list();
OwningObjectList& kind3_list();
void kind28_list_clear();
void kind3_list_clear();
// A random point of the play field clear of where the participants are
// heading and of the circles there (the last of the tries when none is).
Vec4* kind28_pick_free_point(Vec4* out);
// True when the point lies within a circle's radius plus the margin.
bool kind28_point_occupied(const Vec4* point, float margin);

extern float kind28_ring[128][3];
extern uint8_t kind28_ring_built;

}  // namespace vantor
