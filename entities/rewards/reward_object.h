// The reward object (type number 34, a world object, not an entity): a small
// short-lived pickup worth a number of units that killed entities drop. It
// drifts and spins, is pushed out of type-28 entities, blinks in its last
// second and expires; a participant controlled here that comes near claims
// it, pulls it in and collects it. Every reward is on reward_list.
#pragma once

#include <cstdint>

#include "entities/world/walk_order.h"
#include "entities/world/world_object.h"

namespace vantor {

class Participant;

class RewardObject : public WorldObject {
 public:
  // reward_init.
  RewardObject(const Vec4* position, int32_t value);
  // reward_destroy.
  ~RewardObject() override;

  // reward_update.
  void update() override;
  // reward_contact.
  void on_contact(const Vec4* n) override;
  // reward_draw.
  void submit_shapes() override;
  // reward_emit_light.
  virtual void emit_light();
  // reward_collect: credits the collector (unless it touches a type-28
  // entity) and removes the reward.
  virtual void collect(Participant* collector);

  // The reward's place in reward_walk_order. The attract step's walk
  // rewrites it for every reward behind a gap: first, beside the age the
  // step reads.
  uint32_t reward_slot = 0;
  int32_t value = 0;
  // The step reads these two every step: side by side, they lie on one line
  // within the walk's read-ahead however the slot falls.
  float age = 0.0f;
  float lifetime = 0.0f;
  // The spin's turn rows as last made and what they were made from: the
  // field normal's x, y and z and the angle's bits. Most rewards keep their
  // normal from one step to the next. The turn by no angle about no axis is
  // the identity. Next to the age, mostly within the walk's read-ahead.
  uint32_t spin_rows_from[4] = {};
  float spin_rows[3][4] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
  uint8_t blink_hidden = 0;
  ObjectListNode reward_link{this};
  float reward_colour[4] = {};
  float saved_colours[8] = {};
};

// Constructs a reward in storage from ::operator new(sizeof(RewardObject)).
RewardObject* reward_init(void* storage, const Vec4* position, int32_t value);
// The look of a value: 1, 2, 5 and 10 their own, every other value the fifth.
const char* reward_look_name(int32_t value);
// Pushes the reward out of the type-28 entities it overlaps.
void reward_repel_blockers(RewardObject* reward, float factor);

// Every reward, oldest first.
OwningObjectList& reward_list();
// The same rewards in the same order, for the per-step walk.
using RewardWalkOrder = WalkOrder<RewardObject, &RewardObject::reward_slot>;
RewardWalkOrder& reward_walk_order();
// Deletes every listed reward (exit time and tests).
void reward_list_clear();
// Releases every reward's claim on the participant (it leaves or is
// destroyed): a released reward drifts free again.
void rewards_release_claims(const WorldObject* participant);

// Once per fixed step: participants controlled here claim, pull and collect
// the rewards near them.
void rewards_attract_step();
// The pickup sound's module values: the toggle and the last time it played.
extern uint8_t reward_pickup_toggle;
extern double reward_pickup_sound_time;

}  // namespace vantor
