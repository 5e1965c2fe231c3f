// The entity factory: create_entity makes the entity of a kind id at a
// position with a heading, behind the stop flag of the round and the
// first-spawn sound of each id. The kinds themselves come with the entity
// layer: each fills its maker into the kind table, and an id without a
// maker makes nothing.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "platform/vector_math.h"

namespace vantor {

inline constexpr int32_t kEntityKindIds = 52;  // ids 0..51; the factory makes 1..50
inline constexpr uint32_t kEntityHiddenFlag = 0x40000;

// Makes the kind's entity (or its group) at the factory's copy of the spawn
// position, {x, y, z, 1}; returns the entity handed back, or null.
using EntityKindMaker = Entity* (*)(const Vec4* position, float heading);
extern EntityKindMaker entity_kind_makers[kEntityKindIds];

// The type-54 set-up that the cluster calls for each object it allocates.
using EntityType54Maker = Entity* (*)(const Vec4* position, const Vec4* direction);
extern EntityType54Maker entity_type_54_maker;

// One byte per id: set when the id's first-spawn sound has played.
extern uint8_t first_spawn_seen[kEntityKindIds];
void first_spawn_flags_clear();

// Null while the round is over, for an id outside 1..50 and for an id that
// makes nothing.
Entity* create_entity(int32_t kind, const Vec4* position, float heading);

// (0, z, -y, 0) when |z - y| > |x - z|, else (-z, 0, x, 0).
Vec4 perpendicular_of(const Vec4& d);

}  // namespace vantor
