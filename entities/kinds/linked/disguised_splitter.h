// Kind 48, the disguised splitter: a shell that passes for another kind,
// drifts and keeps apart from the other shells, and flashes through twenty
// hits. Killed, a large shell releases four small ones of the same disguise
// and a small one releases eight entities of the kind it passed for.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind48 : public Entity {
 public:
  // entity_kind48_setup: mode 0 a large shell, 1 a small one.
  EntityKind48(const Vec4* position, int32_t mimicked_kind, int32_t mode);
  ~EntityKind48() override;

  // entity_kind48_update.
  void update() override;
  // entity_kind48_in_view: the draw switch by the mode's threshold.
  void transform_changed() override;
  // entity_kind48_bounce: the wall bounce, then facing the new motion.
  void on_contact(const Vec4* normal) override;
  // entity_kind48_touch: counts the hits down, flashing.
  void hit(const HitRecord* record) override;
  // entity_kind48_on_hit: the split, then the kill.
  void kill(const HitRecord* record) override;
  // entity_kind48_sound, once its appearing is over.
  void on_spawn_complete() override;
  void glow() override {}

  // entity_kind48_take_look and entity_kind48_separate.
  void take_look();
  void separate();

  ObjectListNode kind48_node{this};
  int32_t mimicked_kind;
  int32_t mode;
  int32_t hit_points;
  int32_t flash_countdown = 0;
  float saved_colours[3][4];
};

EntityKind48* entity_kind48_setup(void* storage, const Vec4* position, int32_t mimicked_kind, int32_t mode);

OwningObjectList& kind48_list();
void kind48_list_clear();

}  // namespace vantor
