// Kind 43, the linked nodes: the factory makes two at once on either side of
// the spawn point, each pointing at the other, the first leading. A spring
// holds them together, they turn about their middle in the leader's sense
// and wander as one on the leader's drift, and blink out when their life
// runs low. A participant crossing the beam between them triggers the pair
// (waves, the chain's sounds, a reward each); any other kill of one kills
// the other, and one left alone kills itself. Shots bounce off the beam.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class EntityKind43 : public Entity {
 public:
  // entity_kind43_setup.
  explicit EntityKind43(const Vec4* position);
  // entity_kind43_destroy: unlinks the pair and leaves kind43_list.
  ~EntityKind43() override;

  // entity_kind43_update.
  void update() override;
  // The heading toward the partner after the step.
  void post_update() override { update_heading(); }
  void update_heading() override;
  // entity_kind43_bounce.
  void on_contact(const Vec4* normal) override;
  // entity_kind43_touch: a kind-1 hit only flashes.
  void hit(const HitRecord* record) override;
  // entity_kind43_on_hit.
  void kill(const HitRecord* record) override;
  // The node's sound, once its appearing is over.
  void on_spawn_complete() override;
  // entity_kind43_draw.
  void prepare_draw(const Mat44* transform) override;
  // entity_kind43_noop.
  void glow() override {}
  // entity_kind43_unlink.
  void unlink();

  ObjectListNode kind_node{this};
  uint8_t leader = 0;
  EntityKind43* partner = nullptr;
  float flash = 0.0f;
  float beam_glow = 0.0f;
  Vec4 drift;
  Vec4 prior_position;
  float spin_sign = 1.0f;
  float life;
};

EntityKind43* entity_kind43_setup(void* storage, const Vec4* position);
// The factory's link: first leads, each points at the other.
void kind43_link_pair(Entity* first, Entity* second);

// entity_kind43_pair_pass: once per fixed step after the nodes moved, the
// first participant through a beam triggers that pair.
void entity_kind43_pair_pass();
// entity_kind43_draw_beams: once per frame, the beam of every linked pair.
void entity_kind43_draw_beams();

}  // namespace vantor
