// The replicator (kind id 9): members live in linked pairs pulled together
// like the ends of a spring; each pair splits into two new pairs after a
// while, until 100 members are alive. A killed member takes its partner with
// it; a member left without a partner removes itself.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class ReplicatorEntity : public Entity {
 public:
  // replicator_setup.
  explicit ReplicatorEntity(const Vec4* position);
  // replicator_destroy: breaks the pair and uncounts the member.
  ~ReplicatorEntity() override;

  // replicator_update.
  void update() override;
  // replicator_draw.
  void prepare_draw(const Mat44* placement) override;
  // replicator_kill.
  void kill(const HitRecord* record) override;
  void on_contact(const Vec4* normal) override;
  // replicator_colour_wave.
  virtual void colour_wave();
  // replicator_sounds.
  virtual void sounds();
  // The kind's sounds play once its appearing is over.
  void on_spawn_complete() override { sounds(); }

  ObjectListNode list_link{this};
  float split_timer = 0.0f;
  ReplicatorEntity* partner = nullptr;
  uint8_t cosine_pulse = 0;  // the pair's leader: its size pulse follows the cosine
  float hue = 0.0f;
};

// Every live member, the newest first.
OwningObjectList& replicator_list();
extern int32_t replicator_live_count;
// The shared 12-segment outline, built by the first set-up of a run.
extern float replicator_outline[24][3];
extern uint8_t replicator_outline_built;

ReplicatorEntity* replicator_setup(void* storage, const Vec4* position);
// The factory's pair: first's partner is second and first leads.
void replicator_link_pair(Entity* first, Entity* second);
// Deleting destructor: bit 0 of the flags frees the storage.
void replicator_delete(ReplicatorEntity* member, uint32_t flags);
// Exit time: deletes every member, oldest first.
void replicator_list_delete_all();
void replicator_update(ReplicatorEntity* member);
void replicator_split(ReplicatorEntity* member, ReplicatorEntity* partner);
void replicator_kill(ReplicatorEntity* member, const HitRecord* record);
void replicator_draw(ReplicatorEntity* member, const Mat44* placement);
// The colour of hue t: red a + t b, green 1 + t c below 1; mirrored above.
void replicator_colour_ramp(Vec4* out, double t);

}  // namespace vantor
