// Kind 16, the tethered pair: the factory makes two at once, a leader and
// its follower, each pointing at the other. They circle their common centre
// in the leader's sense, a spring holds them together and only the leader
// draws the random drift both follow. A participant passing through the
// tether between them destroys the pair; a kill of one kills the other, and
// one left without its partner kills itself. A kind-1 hit only flashes.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind16 : public Entity {
 public:
  // entity_kind16_setup.
  explicit EntityKind16(const Vec4* position);
  // entity_kind16_destroy: unlinks the pair and leaves kind16_list.
  ~EntityKind16() override;

  // entity_kind16_step.
  void update() override;
  // The heading after the step: entity_kind16_aim.
  void post_update() override { update_heading(); }
  void update_heading() override;
  void on_contact(const Vec4* normal) override;
  void hit(const HitRecord* record) override;
  void kill(const HitRecord* record) override;
  // entity_kind16_sound, once its spawning is over.
  void on_spawn_complete() override;
  // entity_kind16_draw.
  void prepare_draw(const Mat44* transform) override;
  // The kind switches its glow off.
  void glow() override {}
  // entity_kind16_unlink: the pair link cleared on both sides.
  void unlink();

  ObjectListNode kind_link{this};
  uint8_t leader = 0;
  EntityKind16* partner = nullptr;
  float flash = 0.0f;
  float tether_glow = 0.0f;  // written by other kinds that touch the tether
  Vec4 drift;
  // The position at the start of the last step (the base's copy is taken
  // after the motion).
  Vec4 previous_position;
  float spin_sign = 1.0f;
};

// The kind's colour, its 16 outline points and the tether's full colour:
// the title's data, not read-only.
extern float kind16_colour[4];
extern float kind16_outline[16][3];
extern float kind16_tether_colour[4];

// Every live pair member, oldest first.
OwningObjectList& kind16_list();
void kind16_list_clear();

EntityKind16* entity_kind16_setup(void* storage, const Vec4* position);
// The factory's link: first leads, each points at the other.
void kind16_link_pair(Entity* first, Entity* second);

// Once per fixed step while play is not suspended: the first participant
// that passed through a tether since the last step destroys that pair.
void kind16_crossing_step();
// Once per frame: the tether of every live pair as one segment.
void kind16_tether_draw();

}  // namespace vantor
