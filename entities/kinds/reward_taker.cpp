/*
 * Moves an entity that feeds on reward pieces until it bursts. An update first advances the spin,
 * then either carries out a pending burst and stops, or pulls towards the nearest piece, adds a
 * random kick, eases the speed towards cruise and queries the grid. pieces_taken feeds back into
 * both spin and pull, while burst_pending carries the decision to burst into the next update.
 */
#include "entities/kinds/reward_taker.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_helpers.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

float kind26_colour[4] = {0.3f, 1.0f, 0.5f, 1.0f};

EntityKind26::EntityKind26(const Vec4* at) : Entity(at, kc::kTakerType, kc::kTakerDataName) {
  spin_angle = 0.0f;
  flags |= kc::kTakerFlags;
  radius = kc::kTakerRadius;
  colour_set(colour, kind26_colour);
  const float x = kind_unit_draw();
  spin_rate = x * kc::kTakerSpinSpan + kc::kTakerSpinLow;
  const float y = kind_unit_draw();
  // Spin sense and mirroring flip together, so a member turning the other way is also drawn
  // mirrored.
  if (kc::kHalf < y) {
    spin_rate = -spin_rate;
    scale_x = -scale_x;
  }
  entity_launch_at_target(this, *at, kc::kTakerSeekSpeed, kc::kTakerSeekSpeed);
  pieces_taken = 0;
  burst_pending = 0;
  entity_activate_kind(this);
}

EntityKind26* entity_kind26_setup(void* storage, const Vec4* position) { return new (storage) EntityKind26(position); }

void EntityKind26::update_heading() {
  // spin_angle is the whole turn built up so far, not one step's share. The heading must therefore
  // be taken afresh from the motion first; turning the previous result again would add the earlier
  // angle a second time.
  face_velocity();
  direction = kind_turned(this, direction, spin_angle);
}

void EntityKind26::update() {
  WorldServices& services = world_services();
  colour_set(colour, kind26_colour);
  spin_angle += spin_rate * (1.0f + float(pieces_taken) * kc::kTakerSpinGrowth);
  if (burst_pending) {
    float c[3];
    for (int i = 0; i < 3; ++i) c[i] = colour[i] * kc::kTakerBurstScale + kc::kTakerBurstOffset;
    const Vec4 a{c[0] * kc::kTakerBurstFactorA, c[1] * kc::kTakerBurstFactorA, c[2] * kc::kTakerBurstFactorA, 1.0f};
    const Vec4 b{c[0] * kc::kTakerBurstFactorB, c[1] * kc::kTakerBurstFactorB, c[2] * kc::kTakerBurstFactorB, 1.0f};
    services.effect_burst_two_colour(&position, kc::kTakerBurstCount, &a, &b, kc::kTakerBurstParam);
    // Gone without a kill: no reward and no kill sound.
    services.entity_queue_removal(this);
    return;
  }
  if (WorldObject* p = reward_piece_find_nearest(this)) {
    const Vec4 d = v4_sub(p->position, position);
    const float dist = v4_length(d);
    const float pull = kc::kTakerBasePull + float(pieces_taken) * (kc::kTakerPullGrowthA * kc::kTakerPullGrowthB);
    Vec4 u;
    vec4_normalize_to(&u, &d);
    velocity = v4_add(velocity, v4_mul(u, pull));
    // dist was measured before this step's pull, and only the nearest piece is tested, so one
    // update takes at most one piece.
    if (dist < kc::kTakerTakeRadius) {
      services.entity_queue_removal(p);
      pieces_taken += 1;
      if (pieces_taken > kc::kTakerPiecesToBurst) burst_pending = 1;
    }
  }
  Vec4 kick;
  random_vector(&kick, &game_random(), 1.0f);
  velocity = v4_add(velocity, kick);
  // The speed closes the share kTakerSpinSpan of its gap to cruise. The same constant sets the
  // spread of spin_rate at set-up, so changing it alters both.
  const float s = v4_length(velocity);
  // A motion of no length has no direction to keep.
  if (s > 0.0f) velocity = v4_mul(velocity, (s + (kc::kTakerCruiseSpeed - s) * kc::kTakerSpinSpan) / s);
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind26::on_contact(const Vec4* n) { entity_reflect_motion(this, n); }

void EntityKind26::on_spawn_complete() { sound_trigger_at(kc::kTakerSound, &position); }

}  // namespace vantor
