/*
 * Gives each object its motion and its whole lifetime at construction, then counts that lifetime
 * down until the object queues its own removal. kind37_make takes the storage and builds the
 * object in it through kind37_init. Contacts change the motion and the heading but not the time
 * left.
 */
#include "entities/kind_modules/drifting_burst.h"

#include <new>

#include "entities/entity/grid_queries.h"
#include "entities/kind_modules/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace mc = kind_module_constants;

// The length is clamped to 10 through 100 before it shortens the base of 4: a length of 10 or less
// gives 4.0, 50 gives 2.8, 100 or more gives 1.3.
float kind37_lifetime(const Vec4* launch) {
  const float l = v4_length(*launch);
  const float s = l >= mc::kBurstSpeedHigh ? mc::kBurstSpeedHighValue
                  : l <= mc::kBurstSpeedLow ? mc::kBurstSpeedLowValue
                                            : l;
  return mc::kBurstLifeBase - (s - mc::kBurstSpeedLow) * mc::kBurstLifeSpeedScale * mc::kBurstLifeSpeedSpan;
}

Kind37::Kind37(const Vec4* at, const Vec4* launch) : Entity(at, mc::kBurstType, mc::kBurstDataName) {
  initial_velocity = Vec4{};
  lifetime = mc::kBurstLifeBase;
  radius = mc::kStandardRadius;
  scale_x = scale_y = scale_z = mc::kBurstScale;
  colour_set(colour, mc::kBurstColour);
  flags |= mc::kBurstFlags;
  // Uses the launch without its jitter, so objects made with the same launch get the same
  // lifetime.
  lifetime = kind37_lifetime(launch);
  Vec4 jitter;
  random_vector(&jitter, &game_random(), mc::kBurstVelocityJitter);
  velocity = v4_add(*launch, jitter);
  initial_velocity = velocity;
  entity_activate_kind(this);
}

Kind37* kind37_init(void* storage, const Vec4* position, const Vec4* launch) {
  return new (storage) Kind37(position, launch);
}

Entity* kind37_make(const Vec4* position, const Vec4* launch) {
  return kind37_init(world_storage_take(sizeof(Kind37)), position, launch);
}

void Kind37::update() {
  entity_grid_query_job(this, radius, 1.0f);
  // Remembers whether life was left before this step, so sound_b plays once, on the crossing below
  // 0, even if update runs again before the removal.
  const bool living = lifetime >= 0.0f;
  lifetime -= world_services().step_length();
  if (lifetime >= 0.0f) return;
  if (living) sound_b();
  world_services().entity_queue_removal(this);
}

void Kind37::on_contact(const Vec4* normal) {
  entity_reflect_motion(this, normal);
  face_velocity();
}

void Kind37::sound_a() { sound_trigger_at(mc::kBurstSoundA, &position); }
void Kind37::sound_b() { sound_trigger_at(mc::kBurstSoundB, &position); }

}  // namespace vantor
