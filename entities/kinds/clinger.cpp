/*
 * Steers a launched entity at its target companion until it is close enough, then pins it there by
 * a fixed offset. clung_companion is the state that divides the two: while it is set, update just
 * copies the companion's position plus the offset. The link is held on both sides, so the
 * destructor tells the companion and clinger_release clears it from the companion's side.
 */
#include "entities/kinds/clinger.h"

#include <cmath>
#include <new>

#include "entities/companion/companion.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/stun_seeker.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"

namespace vantor {

namespace kc = kind_constants;

Clinger::Clinger(const Vec4* p) : Entity(p, kc::kClingerType, kc::kClingerDataName) {
  cling_offset = Vec4{};
  radius = kc::kAttackerRadius;
  flags |= kc::kAttackerFlags;
  scale_x = scale_y = scale_z = kc::kClingerScale;
  colour_set(colour, kc::kClingerColour);
  // The rate is draw x 0.2 + 0.05, so a draw of 0.5 gives 0.15; a second draw may flip the sense,
  // and the shape is mirrored with it.
  spin_rate = std::fma(kind_unit_draw(), kc::kClingerSpinSpan, kc::kClingerSpinLeast);
  if (kind_unit_draw() > kc::kClingerSignThreshold) {
    spin_rate = -spin_rate;
    scale_x = -scale_x;
  }
  entity_launch_at_target(this, *p, kc::kAttackerLaunchSpeed, kc::kAttackerLaunchSpeed);
  outline_points = kc::kAttackerOutline;
  outline_point_count = 8;
  entity_activate_kind(this);
}

Clinger* clinger_init(void* storage, const Vec4* position) { return new (storage) Clinger(position); }

Clinger::~Clinger() {
  if (clung_companion) companion_clinger_detach(clung_companion, this);
}

void clinger_release(Entity* clinger, Companion* companion) {
  auto* c = static_cast<Clinger*>(clinger);
  // Another companion's release leaves the cling alone. Once cleared, the next update steers again
  // and the destructor no longer calls the companion.
  if (c->clung_companion == companion) c->clung_companion = nullptr;
}

void Clinger::update() {
  colour_set(colour, kc::kClingerColour);
  if (clung_companion) {
    position = v4_add(clung_companion->position, cling_offset);
    return;
  }
  if (Companion* c = attacker_target_companion(this)) {
    const Vec4 d = v4_sub(position, c->position);
    // Compares squares, so the capture distance is 4 units.
    if (v4_dot(d, d) < kc::kAttackerCaptureSq) {
      clung_companion = c;
      position = v4_add(c->position, d);
      cling_offset = d;
      companion_clinger_attach(c, this);
      companion_cling_add(c);
    } else {
      Vec4 u;
      vec4_normalize_to(&u, &d);
      // d points away from the companion and the steer is negative, so this heads towards it: an
      // offset of (10, 0, 0) gives -24 on x, then -22.8 after damping. The old velocity is
      // replaced, so a bounce lasts only until the next steering.
      velocity = v4_mul(u, kc::kClingerSteer);
    }
  }
  spin_angle += spin_rate;
  velocity = v4_mul(velocity, kc::kAttackerDamping);
  entity_grid_query_job(this, radius, 1.0f);
}

void Clinger::post_update() {
  face_velocity();
  // Turns by the whole angle built up so far, and after face_velocity, so that the spin adds to
  // the facing along the motion.
  direction = kind_turned(this, direction, spin_angle);
}

void Clinger::on_contact(const Vec4* contact) { entity_reflect_motion(this, contact); }

void Clinger::hit(const HitRecord* record) {
  // Undoes the companion_cling_add made at capture, before the base class handles the hit.
  if (clung_companion) companion_cling_remove(clung_companion);
  Entity::hit(record);
}

}  // namespace vantor
