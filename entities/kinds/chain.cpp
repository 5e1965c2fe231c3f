/*
 * Grows a chain of segments from a still head and takes it apart from the newest end. The head's
 * segment_list runs from oldest to newest, and segment_count must match it, so a segment's
 * constructor raises the count and chain_segment_detach lowers it. Hits travel along the list
 * towards newer segments, while glow and colour spread from the head, which each segment reads at
 * its own update. A segment without a live head destroys itself.
 */
#include "entities/kinds/chain.h"

#include <algorithm>
#include <new>

#include "entities/entity/entity_kill.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace kc = kind_constants;

OwningObjectList& chain_head_list() {
  static OwningObjectList list;
  return list;
}

void chain_head_list_clear() { owning_list_clear(&chain_head_list()); }

namespace {

// A glow of 1 doubles red and blue and adds 0.5 to green: the head goes from (1, 0.5, 0.4) to (2,
// 1, 0.8).
void chain_colour(Entity* e, float green_base, float g) {
  e->colour[0] = 1.0f + g;
  e->colour[1] = green_base + g * kc::kChainGreenGain;
  e->colour[2] = kc::kChainBlue * (1.0f + g);
  e->colour[3] = 1.0f;
}

// The sentinel has no owner, so on an empty list, where its previous node is itself, this gives
// null.
ChainSegment* newest(ChainHead* head) {
  WorldObject* o = head->segment_list.previous->owner;
  return o ? static_cast<ChainSegment*>(static_cast<Entity*>(o)) : nullptr;
}

}  // namespace

ChainHead::ChainHead(const Vec4* at, float angle) : Entity(at, kc::kChainHeadType, kc::kChainHeadDataName) {
  object_list_append(&chain_head_list(), &head_list_node);
  flags |= kc::kChainHeadFlags;
  const float c[4] = {1.0f, kc::kChainHeadGreen, kc::kChainBlue, 1.0f};
  colour_set(colour, c);
  scale_x = scale_y = scale_z = 1.0f;
  radius = kc::kChainHeadRadius;
  direction = kind_turned(this, direction, angle);
  outline_point_count = kc::kChainOutlinePoints;
  outline_points = kc::kChainHeadOutline;
  // Not counted active: the chain's segments are.
  entity_apply_kind_params(this);
}

ChainHead* chain_head_setup(void* storage, const Vec4* position, float angle) {
  return new (storage) ChainHead(position, angle);
}

ChainHead::~ChainHead() {
  // Releasing first empties the list, so the deletion after it finds nothing. In the other order
  // the segments would be deleted with the head instead of destroying themselves at their next
  // update.
  chain_head_release_segments(this);
  object_list_delete_all(&segment_list);
  object_list_unlink(&segment_list);
  object_list_unlink(&head_list_node);
}

void ChainHead::update() {
  const float dt = kind_step();
  glow_level = std::max(glow_level - dt * kc::kChainGlowDecay, 0.0f);
  spawn_timer -= dt;
  // The timer starts at zero, so the first segment comes at the first update.
  if (!(spawn_timer > 0.0f)) {
    if (segment_count < kc::kChainLongest) {
      Entity* anchor = newest(this);
      if (!anchor) anchor = this;
      const Vec4 n = kind_field_normal(this, &position);
      const float a = random_float_scaled(&game_random(), kc::kChainAngleRange);
      Mat44 r;
      rotation_from_axis_angle(&r, &n, a);
      Vec4 d;
      vec4_transform_mat4(&d, &anchor->direction, &r);
      // One anchor radius along the anchor's own direction, then the spacing along the new one: 6
      // + 6 = 12 units away when the two agree.
      const Vec4 p = v4_add(v4_add(anchor->position, v4_mul(anchor->direction, anchor->radius)),
                            v4_mul(d, kc::kChainSpacing));
      // The constructor links the new segment into the list, so the result needs no keeping.
      if (void* storage = world_storage_take(sizeof(ChainSegment), std::nothrow)) chain_segment_setup(storage, &p, this, &d);
    }
    // Reloaded even when the chain is full or storage ran out, so the next try is a full period
    // later.
    spawn_timer = kc::kChainSpawnPeriod;
  }
  velocity = Vec4{};
  chain_colour(this, kc::kChainHeadGreen, glow_level);
}

void ChainHead::hit(const HitRecord* record) {
  if (ChainSegment* s = newest(this)) s->hit(record);
  // The count is read after the newest segment has detached itself. With two segments a hit leaves
  // one and spares the head; with one segment the same hit takes it and goes on to the head.
  if (segment_count <= 0) Entity::hit(record);
  spawn_timer = kc::kChainHitDelay;
  hit_pause_timer = kind_step() * kc::kChainPauseFactor;
  glow_level = 1.0f;
}

ChainSegment::ChainSegment(const Vec4* at, ChainHead* h, const Vec4* d)
    : Entity(at, kc::kChainSegmentType, kc::kChainSegmentDataName), head(h) {
  flags |= kc::kChainSegmentFlags;
  const float c[4] = {1.0f, kc::kChainSegmentGreen, kc::kChainBlue, 1.0f};
  colour_set(colour, c);
  scale_x = kc::kChainSegmentScaleX;
  scale_y = kc::kChainSegmentScaleY;
  scale_z = 0.0f;
  radius = kc::kChainSpacing;
  direction = *d;
  outline_point_count = kc::kChainOutlinePoints;
  outline_points = kc::kChainSegmentOutline;
  object_list_unlink(&chain_node);
  object_list_append(&head->segment_list, &chain_node);
  head->segment_count += 1;
  entity_activate_kind(this);
}

ChainSegment* chain_segment_setup(void* storage, const Vec4* position, ChainHead* head, const Vec4* direction) {
  return new (storage) ChainSegment(position, head, direction);
}

ChainSegment::~ChainSegment() {
  chain_segment_detach(this);
  object_list_unlink(&chain_node);
}

// Clearing head makes a second call harmless, so the count drops once per segment whether a hit or
// the destructor comes first.
void chain_segment_detach(ChainSegment* s) {
  if (!s->head) return;
  s->head->segment_count -= 1;
  object_list_unlink(&s->chain_node);
  s->head = nullptr;
}

void ChainSegment::update() {
  if (head && !(head->flags & kObjectQueued)) {
    velocity = Vec4{};
    chain_colour(this, kc::kChainSegmentGreen, head->glow_level);
    return;
  }
  // The head is gone or queued, so the segment hits itself, naming itself in the record, and takes
  // the newer ones along.
  const HitRecord self{this, this, 0, 0};
  hit(&self);
}

void ChainSegment::hit(const HitRecord* record) {
  // The newer neighbour goes first, since detaching unlinks this node and loses the way to it. In
  // a chain A, B, C a hit on B destroys C, then B, and leaves A. The ownerless sentinel ends the
  // recursion, and the test against this covers a node linked only to itself.
  WorldObject* o = chain_node.next->owner;
  if (o && o != this) static_cast<Entity*>(o)->hit(record);
  chain_segment_detach(this);
  entity_kill(this, record, 0);
}

// Clears each segment's head so that none of them reaches back into a destroyed one; segment_count
// is not lowered.
void chain_head_release_segments(ChainHead* head) {
  while (WorldObject* o = head->segment_list.previous->owner) {
    auto* s = static_cast<ChainSegment*>(static_cast<Entity*>(o));
    object_list_unlink(&s->chain_node);
    s->head = nullptr;
  }
}

void object_list_delete_all(ObjectListNode* sentinel) {
  while (WorldObject* o = sentinel->previous->owner) {
    // Unlinked before deletion, so the loop moves on whatever the owner's destructor does.
    object_list_unlink(sentinel->previous);
    world_object_delete(o, 1);
  }
}

}  // namespace vantor
