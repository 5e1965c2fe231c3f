// Kind 47: it stands and turns its heading on the surface by a fixed angle,
// in a random sense, over one second; then it travels straight for a random
// time while a loop sound plays, stops, tells the loop, and turns again.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "sound/frontend/sound_command.h"

namespace vantor {

class Kind47 : public Entity {
 public:
  // kind47_init.
  explicit Kind47(const Vec4* position);
  // kind47_destroy: the loop is told and released.
  ~Kind47() override;

  // kind47_update.
  void update() override;
  // kind47_contact.
  void on_contact(const Vec4* normal) override;
  // kind47_killed.
  void hit(const HitRecord* record) override;
  // kind47_idle.
  void glow() override {}

  ObjectListNode list_node{this};
  float turn_time = 0.0f;
  float travel_time = 0.0f;
  float turn_remaining = 0.0f;
  SoundHandle loop_sound;
};

Kind47* kind47_init(void* storage, const Vec4* position);
OwningObjectList& kind47_list();
void kind47_list_clear();

}  // namespace vantor
