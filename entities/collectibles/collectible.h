// The collectible (type number 79): an entity worth a number of carried
// shots, its level (at most 50), that participants spill and pick up. It
// exists on every peer through its shared part; the peer whose participant
// touches it sends the take message, whose handler runs everywhere: the
// collectible vanishes on every peer and is credited on the taker's only.
#pragma once

#include <cstdint>

#include "core/bases/kind_object.h"
#include "core/shared/member_method_families.h"
#include "entities/entity/entity.h"

namespace vantor {

class SharedObject;

class Collectible : public Entity, public Destructible {
 public:
  // collectible_init: the level clamped to 50 (the size and look from the
  // level as given), the shared part registered under the prefix and the
  // suffix with the serial.
  Collectible(const Vec4* position, int32_t level, int32_t serial, const char* suffix);
  // collectible_destroy.
  ~Collectible() override;

  // collectible_step.
  void update() override;
  // collectible_draw.
  void submit_shapes() override;

  ObjectListNode list_node{this};
  ObjectListNode aux_node;
  int32_t aux_index = -1;
  SharedObject* shared = nullptr;
  int32_t level = 0;
  float removal_timer = 0.0f;  // running while taken; removed when it runs out
  float collect_delay = 0.0f;  // running while thrown
  float spare_floats[3] = {};
  float level_size[3] = {};
  float spare_float = 0.0f;
};

// The look of a level: small up to 16, medium up to 33, else large.
const char* collectible_data_name(int32_t level);
// Throws the collectible along the vector; it cannot be taken until the
// arming delay has run out.
void collectible_launch(Collectible* collectible, const Vec4* vector);
// The take message's handler, on every peer: the taker's peer is credited
// (within the carry limit, the excess to the pool); the collectible bursts,
// vanishes and is removed after its delay.
void collectible_collected(Collectible* collectible, uint32_t peer, uint32_t time);
// Sends the take message for the participant's peer value.
void collectible_send_take(Collectible* collectible, uint32_t peer_value);
// The take message's key.
uint32_t collectible_take_key();

// Every collectible, oldest first.
OwningObjectList& collectible_list();
// Deletes every listed collectible (exit time and tests).
void collectible_list_clear();

// The loose objects are the collectibles: the nearest one to the object
// within the search bound, not queued for removal; null when none.
WorldObject* loose_object_nearest(const WorldObject* seeker);
// A loose object touched on behalf of the owner: a participant owner takes
// it as its own touch would, once it can be taken.
void loose_object_touch(WorldObject* loose, WorldObject* owner);

}  // namespace vantor
