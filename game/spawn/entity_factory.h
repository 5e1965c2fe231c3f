// The entity factory: create_entity makes the entity of a kind id at a
// position with a heading, behind the stop flag of the round and the
// first-spawn sound of each id. The kind table is data: each kind's module
// fills its row {type number, maker, pair link} from the registration list
// at start-up, and an id without a maker makes nothing. The rows that make
// groups, pairs or an edge placement, and the rows with further arguments,
// are rules of the factory around the kind's maker.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"
#include "platform/maths/vector_math.h"

namespace vantor {

inline constexpr int32_t kEntityKindIds = 52;  // ids 0..51; the factory makes 1..50
inline constexpr uint32_t kEntityHiddenFlag = 0x40000;

// What the factory hands a kind's set-up besides the position: the caller's
// heading (or the edge heading of id 19; most kinds ignore it) and the
// further arguments of the rows that have them.
struct EntityMakeArgs {
  float heading = 0.0f;
  uint8_t variant = 0;           // ids 12 and 13 (0 and 1), 36 (1)
  float speed = 0.0f;            // id 14
  int32_t integers[2] = {0, 0};  // ids 34 (0, 0) and 48 (2, 0)
  float value = 0.0f;            // id 34 (1.0)
  const Vec4* vector = nullptr;  // id 35: a zero vector
  float floats[2] = {0.0f, 0.0f};  // id 35
};

// Allocates the kind's object and sets it up at the position (w = 1);
// returns it (the set-up always returns the object it was given).
using EntityKindMaker = Entity* (*)(const Vec4* position, const EntityMakeArgs& args);
// The pair kinds: first's partner = second and its leader byte 1, second's
// partner = first.
using EntityPairLink = void (*)(Entity* first, Entity* second);

struct EntityKindRow {
  int32_t type_number = 0;
  EntityKindMaker maker = nullptr;
  EntityPairLink link_pair = nullptr;
};
extern EntityKindRow entity_kind_table[kEntityKindIds];

// Fills the row of the id (an id outside 1..50 is ignored).
void entity_kind_register(int32_t kind, int32_t type_number, EntityKindMaker maker,
                          EntityPairLink link_pair = nullptr);
// Fills the table from the registration list; called once at start-up.
void entity_kinds_register();
// Empties every row.
void entity_kind_table_clear();

// The type-54 set-up that the cluster calls for each object it allocates.
using EntityType54Maker = Entity* (*)(const Vec4* position, const Vec4* direction);
extern EntityType54Maker entity_type_54_maker;

// One byte per id: set when the id's first-spawn sound has played.
extern uint8_t first_spawn_seen[kEntityKindIds];
void first_spawn_flags_clear();
// The shown name of an entity kind id (0 to 49), else a fixed text.
const char* entity_kind_name(int32_t id);

// Null while the round is over, for an id outside 1..50 and for an id that
// makes nothing; the group and pair rows return the member the table names.
Entity* create_entity(int32_t kind, const Vec4* position, float heading);

// (0, z, -y, 0) when |z - y| > |x - z|, else (-z, 0, x, 0).
Vec4 perpendicular_of(const Vec4& d);

}  // namespace vantor
