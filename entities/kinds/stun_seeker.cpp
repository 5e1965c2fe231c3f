/*
 * Steers at the companion of the participant it targets and spends itself on reaching it. The
 * launch velocity from the constructor lasts, damped, only while no companion is found, since
 * steering replaces the velocity outright.
 */
#include "entities/kinds/stun_seeker.h"

#include <new>

#include "entities/companion/companion.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"

namespace vantor {

namespace kc = kind_constants;

Companion* attacker_target_companion(const Entity* e) {
  const WorldObject* t = entity_find_linked_target(e);
  // The type test guards the cast: only type 1 is read as a Participant. Its companion may itself
  // be null, which callers must test.
  if (!t || t->type_number != 1) return nullptr;
  return static_cast<const Participant*>(t)->companion;
}

StunSeeker::StunSeeker(const Vec4* p) : Entity(p, kc::kSeekerType, kc::kSeekerDataName) {
  flags |= kc::kAttackerFlags;
  radius = kc::kAttackerRadius;
  scale_x = scale_y = scale_z = kc::kSeekerScale;
  colour_set(colour, kc::kSeekerColour);
  entity_launch_at_target(this, *p, kc::kAttackerLaunchSpeed, kc::kAttackerLaunchSpeed);
  outline_points = kc::kAttackerOutline;
  outline_point_count = 8;
  entity_activate_kind(this);
}

StunSeeker* stun_seeker_init(void* storage, const Vec4* position) { return new (storage) StunSeeker(position); }

void StunSeeker::update() {
  colour_set(colour, kc::kSeekerColour);
  if (Companion* c = attacker_target_companion(this)) {
    // The difference runs from the companion to the seeker, so the sign of kSeekerSteer decides
    // which way along that line it moves.
    const Vec4 d = v4_sub(position, c->position);
    if (v4_dot(d, d) < kc::kAttackerCaptureSq) {
      companion_stun(c, kc::kSeekerStun);
      const float step = kind_step();
      // Dividing by the step turns a per-step share into a rate: 0.1 of radius 50 at step 0.5
      // gives 10. A zero step gives no growth.
      const float growth = step > 0.0f ? kc::kSeekerWaveGrowth * kc::kSeekerWaveRadius / step : 0.0f;
      if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
        owned_object_init(storage, &position, nullptr, kc::kSeekerWaveMode, this, kc::kSeekerWaveRadius, growth);
      // Removal is only queued here, and the damping and grid query below still use this object.
      world_services().entity_queue_removal(this);
    } else {
      Vec4 u;
      vec4_normalize_to(&u, &d);
      velocity = v4_mul(u, kc::kSeekerSteer);
    }
  }
  velocity = v4_mul(velocity, kc::kAttackerDamping);
  entity_grid_query_job(this, radius, 1.0f);
}

void StunSeeker::post_update() {
  face_velocity();
}

void StunSeeker::on_contact(const Vec4* contact) { entity_reflect_motion(this, contact); }

}  // namespace vantor
