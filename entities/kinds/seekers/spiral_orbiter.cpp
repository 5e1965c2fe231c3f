/*
 * Places an object directly on a spiral around a participant, computing the position afresh from
 * age instead of moving it by velocity. The position given at construction therefore lasts only
 * until the first step that finds a participant. The centre is read again each step, so the whole
 * spiral follows the participant.
 */
#include "entities/kinds/seekers/spiral_orbiter.h"

#include <cmath>
#include <new>

#include "entities/kinds/kind_common.h"
#include "entities/kinds/seekers/constants.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"

namespace vantor {

namespace sc = seeker_constants;

EntityKind15::EntityKind15(const Vec4* at) : Entity(at, sc::kOrbiterType, sc::kOrbiterDataName) {
  radius = sc::kOrbiterRadius;
  flags |= sc::kSeekerFlags;
  scale_x = scale_y = scale_z = sc::kOrbiterScale;
  outline_points = sc::kOrbiterOutline;
  outline_point_count = sc::kOrbiterOutlinePoints;
  entity_activate_kind(this);
}

EntityKind15* entity_kind15_setup(void* storage, const Vec4* position) { return new (storage) EntityKind15(position); }

float entity_kind15_orbit_radius(float a) {
  const float r = sc::kOrbiterStartRadius * (1.0f - a * sc::kOrbiterShrinkRate);
  return r < sc::kOrbiterRadiusFloor ? sc::kOrbiterRadiusFloor : r;
}

void EntityKind15::update() {
  const Participant* p = target_find_lowest(true);
  // Age stands still as well, so the spiral resumes at the same angle and radius once a
  // participant is found.
  if (!p) return;
  const float theta = age * sc::kOrbiterSpinRate;
  const float r = entity_kind15_orbit_radius(age);
  // This is theta plus the swirl times theta squared: theta 2 gives 2 plus four times the swirl.
  const float phi = theta * (1.0f + theta * sc::kOrbiterSwirl);
  const Vec4 n = kind_field_normal(this, &position);
  const Vec4& d = direction;
  // The facing and this cross product span the orbit plane; at angle zero the object lies along
  // the facing.
  const Vec4 b = v4_cross(d, n);
  const float c = std::cos(phi), s = std::sin(phi);
  position.x = p->position.x + r * (c * d.x + s * b.x);
  position.y = p->position.y + r * (c * d.y + s * b.y);
  position.z = p->position.z + r * (c * d.z + s * b.z);
  position.w = p->position.w + r * c * d.w;
  // Age advances after use, so the first placement is at age zero, with the full start radius.
  age += kind_step();
}

void EntityKind15::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

}  // namespace vantor
