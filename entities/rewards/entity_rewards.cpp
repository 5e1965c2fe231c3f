/*
 * Turns a kill into reward objects. entity_reward_by_type gets a unit count from the killed
 * object's type number, then calls reward_spawn until the count is used up; each call picks one
 * denomination, places one object and reports the units it covered. Picks, launch velocities and
 * offsets all draw from the shared game_random generator, so the order of the draws affects the
 * results.
 */
#include "entities/rewards/entity_rewards.h"

#include <new>

#include "entities/entity/entity.h"
#include "entities/scripted/scripted_entity.h"
#include "entities/rewards/constants.h"
#include "entities/rewards/reward_object.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"

namespace vantor {

namespace rc = reward_constants;

namespace {

// The word a kind keeps for the table (the type-3 counter, the type-14 and
// type-41 reward counts); 0 for an object that keeps none.
int32_t kind_word(const WorldObject* killed) {
  // RewardCountSource does not derive from WorldObject, so this casts across to a second base of
  // the object and gives null where there is none.
  const auto* source = dynamic_cast<const RewardCountSource*>(killed);
  return source ? source->reward_count_word() : 0;
}

int32_t units_of_type(int32_t type, uint32_t kind, const WorldObject* killed) {
  switch (type) {
    case 4: case 10: case 12: case 13: case 38: case 43: case 62:
      return 1;
    case 2: case 6: case 18: case 31: case 33: case 36: case 37: case 56: case 66: case 68:
      return 2;
    case 9:
      return kind == 1 ? 0 : 2;
    case 19: case 24: case 26: case 27:
      return 3;
    case 22: case 42:
      return 4;
    case 39: case 52: case 63:
      return 5;
    case 11: case 20: case 44:
      return 8;
    case 59: {
      const auto* e = dynamic_cast<const ScriptedEntity*>(killed);
      return e && e->script_flag ? 10 : 0;
    }
    case 61:
      return 10;
    case 55:
      return 20;
    case 3: {
      const int32_t n = kind_word(killed);
      // The word is capped at 12: a word of 4 gives 5 + 3 * 4 = 17, 12 or more gives 41, and a
      // negative one gives 5.
      return n < 0 ? 5 : 5 + 3 * (n < 12 ? n : 12);
    }
    case 14: case 41: {
      const int32_t n = kind_word(killed);
      return n > 0 ? n : 0;
    }
    default:
      return 0;
  }
}

}  // namespace

int32_t reward_units_for(const HitRecord* record, const WorldObject* killed) {
  if (record->kind == 0 || record->kind == 2) return 0;
  return units_of_type(killed->type_number, record->kind, killed);
}

void entity_reward_by_type(const HitRecord* record, WorldObject* killed) {
  int32_t units = reward_units_for(record, killed);
  while (units > 0) units -= reward_spawn(killed, units);
}

int32_t reward_denomination_pick(int32_t units) {
  if (units <= 0) return 1;
  const uint32_t start = mt19937_next(&game_random()) % rc::kDenominationCount;
  // Walks down from a random index to the first value that fits. With 3 units and start 12, the 10
  // is too large and index 11 gives 2. Index 0 holds 1, so one unit or more finds a match.
  for (int32_t j = int32_t(start); j >= 0; --j) {
    if (rc::kDenominations[j] <= units) return rc::kDenominations[j];
  }
  return 1;
}

int32_t reward_spawn(WorldObject* source, int32_t units) {
  const int32_t value = reward_denomination_pick(units);
  auto* r = new (std::nothrow) RewardObject(&source->position, value);
  // The value is returned even when allocation fails, otherwise the caller's loop would not count
  // down.
  if (!r) return value;
  Vec4 v;
  // Redraws until the speed is below 4, the root of kSpeedLimitSq; type 1 then halves it, so its
  // rewards start below 2.
  do {
    random_vector(&v, &game_random(), rc::kLaunchBox);
  } while (!(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w < rc::kSpeedLimitSq));
  if (source->type_number == 1) {
    r->lifetime *= rc::kParticipantLifetimeFactor;
    v = v4_mul(v, rc::kParticipantLaunchFactor);
  }
  Vec4 offset;
  random_vector(&offset, &game_random(), rc::kScatter);
  r->position = v4_add(r->position, offset);
  r->velocity = v;
  return value;
}

}  // namespace vantor
