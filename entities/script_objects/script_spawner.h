// The script spawner (type number 81): an entity a level script places; it
// drifts toward the nearest participant and every interval creates an
// entity of its factory kind at its position until its budget is spent,
// then removes itself. Every spawner is on spawner_list.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class ScriptSpawner : public Entity {
 public:
  // spawner_init: a count below 1 spawns (in practice) without end.
  ScriptSpawner(const Vec4* position, int32_t kind, int32_t count, float interval, float pull);
  ~ScriptSpawner() override;

  // spawner_update.
  void update() override;
  // spawner_remove.
  virtual void remove();
  // The contact with the play field's edge: the motion into it turns away.
  void on_contact(const Vec4* normal) override;
  // spawner_noop.
  virtual void noop() {}

  ObjectListNode list_node{this};
  int32_t spawn_kind = 0;
  int32_t spawn_count = 0;
  float spawn_interval = 0.0f;
  int32_t spawns_left = 0;
  float spawn_timer = 0.0f;
  float pull = 0.0f;
  int32_t serial = 0;
};

OwningObjectList& spawner_list();
extern int32_t spawner_serial_counter;
// The spawner with the serial; null when none has it.
ScriptSpawner* spawner_find_by_serial(int32_t serial);
// Deletes every spawner.
void spawner_delete_all();

}  // namespace vantor
