/*
 * Calls the maker registered for a kind id, after playing that id's one-time first sound. The
 * maker table starts out null, and the sound flags stay set until first_spawn_flags_clear.
 */
#include "game/entity_factory.h"

#include <cmath>
#include <cstring>

#include "game/spawn_constants.h"
#include "script/script_game_vars.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace sc = spawn_constants;

EntityKindMaker entity_kind_makers[kEntityKindIds] = {};
EntityType54Maker entity_type_54_maker = nullptr;
uint8_t first_spawn_seen[kEntityKindIds] = {};

void first_spawn_flags_clear() { std::memset(first_spawn_seen, 0, sizeof first_spawn_seen); }

Entity* create_entity(int32_t kind, const Vec4* position, float heading) {
  // Tested first, so a refused call does not use up the id's first sound.
  if (script_game_vars.round_over != 0) return nullptr;
  const Vec4 p{position->x, position->y, position->z, 1.0f};
  // Before the range test: ids 0 and 51 still sound once.
  if (kind >= 0 && kind < kEntityKindIds && first_spawn_seen[kind] == 0) {
    sound_trigger_at(sc::kFirstSpawnSound, &p);
    first_spawn_seen[kind] = 1;
  }
  if (kind < 1 || kind > 50) return nullptr;
  EntityKindMaker make = entity_kind_makers[kind];
  return make != nullptr ? make(&p, heading) : nullptr;
}

Vec4 perpendicular_of(const Vec4& d) {
  const float a = d.z - d.y;
  const float b = d.x - d.z;
  // Picks the form that cannot vanish for a nonzero d: (0, 1, 0) gives a = -1, b = 0 and so (0, 0,
  // -1, 0).
  if (std::fabs(a) > std::fabs(b)) return Vec4{0.0f, d.z, -d.y, 0.0f};
  return Vec4{-d.z, 0.0f, d.x, 0.0f};
}

}  // namespace vantor
