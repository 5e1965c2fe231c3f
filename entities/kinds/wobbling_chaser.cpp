/*
 * Chases its linked target with a pull that strengthens over time while its scale wobbles. The
 * update changes velocity and scale, and update_heading separately searches again to aim the
 * facing.
 */
#include "entities/kinds/wobbling_chaser.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "platform/maths/ordered_distance.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

float kind2_colour[4] = {0.4f, 0.6f, 1.0f, 1.0f};
// The points are taken in pairs, each the two ends of one side of a diamond, so corners appear
// twice.
float kind2_outline[8][3] = {{3, 0, 0}, {0, 3, 0}, {0, 3, 0}, {-3, 0, 0}, {-3, 0, 0}, {0, -3, 0}, {0, -3, 0}, {3, 0, 0}};

EntityKind2::EntityKind2(const Vec4* at) : Entity(at, kc::kChaserType, kc::kChaserDataName) {
  flags |= kc::kChaserFlags;
  radius = kc::kChaserRadius;
  scale_x = scale_y = scale_z = 1.0f;
  pull = kc::kChaserStartPull;
  phase = kind_unit_draw();
  phase_cos = 0.0f;
  outline_point_count = kc::kChaserOutlinePoints;
  outline_points = kind2_outline;
  entity_activate_kind(this);
}

EntityKind2* entity_kind2_setup(void* storage, const Vec4* position) { return new (storage) EntityKind2(position); }

void EntityKind2::update() {
  colour_set(colour, kind2_colour);
  phase = phase + kind_step() * kc::kChaserPhaseRate;
  phase_cos = std::cos(phase);
  // The search has the squares' sum already: the normalising takes it over.
  if (const TargetDistance t = entity_find_linked_target_squared(this); t.target) {
    Vec4 d = v4_sub(t.target->position, position);
    // The squared length passed in must belong to this same difference, or the result is not a
    // unit vector.
    const float len = vec4_normalize_squared(&d, t.squared);
    // Within the near distance no pull is added, but damping and the growth of pull go on. The
    // growth is per update and has no cap here.
    if (len > kc::kChaserNear) velocity = v4_add(velocity, v4_mul(d, pull));
    velocity = v4_mul(velocity, kc::kChaserDamping);
    pull += kc::kChaserPullGrowth;
  }
  entity_grid_query_job(this, radius, 1.0f);
  float s = 1.0f;
  if (const auto* r = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params))) s = r->scale;
  // The two axes move oppositely, so their sum stays 2s: s = 2, cosine 0.5 and wobble 0.2 give 2.2
  // and 1.8.
  scale_x = s + s * phase_cos * kc::kChaserWobble;
  scale_y = s - s * phase_cos * kc::kChaserWobble;
}

void EntityKind2::update_heading() {
  const auto [target, squared] = entity_find_linked_target_squared(this);
  Vec4 d;
  // Without a target the facing falls back to the direction of motion.
  if (target) {
    d = v4_sub(target->position, position);
    vec4_normalize_squared(&d, squared);
  } else {
    // vec4_normalize's sum, never negative: the root needs no library path,
    // and the step then keeps no frame of its own for one.
    d = velocity;
    vec4_normalize_squared(&d, distance_squared_ordered(_mm_setzero_ps(), &velocity.x));
  }
  direction = d;
}

void EntityKind2::on_contact(const Vec4* n) { entity_reflect_motion(this, n); }

void EntityKind2::on_spawn_complete() { sound_trigger_at(kc::kChaserSound, &position); }

}  // namespace vantor
