// Drawing one world object for the frame: its visible parts as instances of
// their parts' models, then its outline as segment pairs.
// Main thread, in the draw; keeps no state between frames.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "entities/world/kind_params.h"
#include "entities/world/walk_order.h"
#include "entities/world/world_object.h"

namespace vantor {

struct InstanceRecord;

// Nothing while draw_disabled is set, while the kind parameters do not
// resolve, or while a spawning object has secondary parts (the spawn pieces
// show it then), or when no PieceDrawParams record is found.
void entity_submit_shapes(WorldObject* object);
// While one stands, entity_submit_shapes takes each kind's record and its
// PieceDrawParams as they resolved for the kind's first object, instead of
// finding them for every object: for a draw walk, in which no data loads or
// goes. Main thread; nests.
class EntityDrawWalk {
 public:
  EntityDrawWalk();
  ~EntityDrawWalk();
  EntityDrawWalk(const EntityDrawWalk&) = delete;
  EntityDrawWalk& operator=(const EntityDrawWalk&) = delete;

 private:
  bool outer_active_;
};
// The kind record's PieceDrawParams, else the entity defaults' one; null
// when neither resolves.
const PieceDrawParams* piece_draw_params_find(const KindParamRecord* kind_record);
// The entity defaults' PieceDrawParams; null when the defaults or the record
// do not resolve.
const PieceDrawParams* piece_draw_params_default();
// Resets an instance record before it is filled: no part, scale 0, both
// colours 1.0, the identity; the kind record and the size are the filler's.
void model_instance_record_init(InstanceRecord* record);
// The instance record of one of the object's parts as the plain drawing
// makes it (reset with model_instance_record_init first): its colours
// (faded while the object spawns) and its matrix.
void entity_part_record(const WorldObject* object, const ObjectPart& part, const PieceDrawParams* draw,
                        InstanceRecord* out);
// One part of an object's model into its part's instance set, the record
// tagged with the kind record; a part whose model is not registered is not
// drawn.
void model_instance_submit(const KindParamRecord* kind_record, const ObjectPart& part, InstanceRecord* record);

// How far ahead the draw's walks ask for a member whole, and for a nearer
// member's parts (its part array is known once the member is in).
constexpr std::size_t kDrawAheadFar = 8;
constexpr std::size_t kDrawAheadParts = 3;

// The lines of a member the draw reads: from its start to its part array's
// end pointer, nothing of it past them (not the array's capacity word: for
// a member starting on a line, that word alone would take a line more). A
// line more per member is a fetch more in flight, and the walk waits on how
// many it has in flight.
[[gnu::always_inline]] inline void draw_ahead_member(const WorldObject* o) {
  static_assert(sizeof(o->primary_parts) == 3 * sizeof(void*));
  const char* at = reinterpret_cast<const char*>(o);
  const char* end = reinterpret_cast<const char*>(&o->primary_parts) + 2 * sizeof(void*);
  // A fixed count of lines: unrolled, the walk spends no loop on them.
#pragma GCC unroll 16
  for (; at < end; at += 64) __builtin_prefetch(at);
  __builtin_prefetch(end - 1);
}
// Of each of the first parts, the lines from its definition part to its
// colours: a part that spins reads its matrix too, which the draw leaves to
// the miss.
[[gnu::always_inline]] inline void draw_ahead_parts(const WorldObject* o) {
  constexpr std::size_t kFirst = offsetof(ObjectPart, definition_part);
  constexpr std::size_t kLast = offsetof(ObjectPart, part_word) - 1;
  // Ended by bytes (a count would divide by the part's size) and unrolled:
  // each part is a compare with a constant, with no pointer stepped.
  const char* parts = reinterpret_cast<const char*>(o->primary_parts.data());
  const std::size_t bytes =
      std::size_t(reinterpret_cast<const char*>(std::to_address(o->primary_parts.end())) - parts);
#pragma GCC unroll 5
  for (std::size_t at = 0; at < 5 * sizeof(ObjectPart); at += sizeof(ObjectPart)) {
    if (at >= bytes) break;
    __builtin_prefetch(parts + at + kFirst);
    __builtin_prefetch(parts + at + kLast);
  }
}

// visit(member) for every member of the walk order, in order, asking for
// the members ahead of it.
template <class Order, class Visit>
void draw_walk(Order& order, Visit&& visit) {
  static_assert(kDrawAheadFar <= Order::kAheadSlots && kDrawAheadParts <= Order::kAheadSlots);
  order.walk(visit, [&order](std::size_t slot) __attribute__((always_inline)) {
    if (const WorldObject* far = order.member_near(slot + kDrawAheadFar)) draw_ahead_member(far);
    if (const WorldObject* near = order.member_near(slot + kDrawAheadParts)) draw_ahead_parts(near);
  });
}

// Every member of the walk order not queued draws itself, as draw_walk
// visits them; a member whose submit_shapes is T's, which is
// entity_submit_shapes, is drawn in the walk itself: the commonest objects
// would each pay a call with its saves. Made for the rewards' and the fade
// objects' orders.
template <class T, uint32_t T::*Slot>
void entity_order_submit(WalkOrder<T, Slot>& order);
// Every entity of the order without 0x1 or 0x2 glows, draws itself and,
// unless its draw is disabled, hands the hub its markers, as draw_walk
// visits them; an entity whose submit_shapes is Entity's is drawn in the
// walk itself. Made for the entities' order.
template <class T, uint32_t T::*Slot>
void entities_order_submit(WalkOrder<T, Slot>& order);

// A six-field record of the drawing's operation tables.
struct SmallRecord {
  uint32_t word_a;
  uint8_t byte_a;
  float value;
  uint32_t words[3];
};
// u32 0, byte 0, 0.0 and three u32 0.
void small_record_reset(SmallRecord* record);

}  // namespace vantor
