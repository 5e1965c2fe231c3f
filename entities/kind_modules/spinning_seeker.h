// Kind 7: seekers that drift, bounce, and re-aim at their linked target at
// random intervals with a pull toward it and two random parts. Their spin
// flips its sense at every re-aim and its speed follows the time left to
// the next. A hit on one kills every seeker within the burst distance.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class Kind7 : public Entity {
 public:
  // kind7_init.
  explicit Kind7(const Vec4* position);
  // kind7_destroy.
  ~Kind7() override;

  // kind7_update.
  void update() override;
  // kind7_contact.
  void on_contact(const Vec4* normal) override;
  // kind7_hit.
  void hit(const HitRecord* record) override;
  // kind7_draw.
  void prepare_draw(const Mat44* matrix) override;
  // kind7_sound: sound 153 at the seeker.
  void sound();
  // The kind's sound plays once its appearing is over.
  void on_spawn_complete() override { sound(); }

  ObjectListNode list_node{this};
  float aim_timer = 0.0f;
  float spin_rate = 0.0f;
  float spin_angle = 0.0f;
};

Kind7* kind7_init(void* storage, const Vec4* position);
OwningObjectList& kind7_list();
extern uint32_t kind7_live_count;
void kind7_list_clear();

}  // namespace vantor
