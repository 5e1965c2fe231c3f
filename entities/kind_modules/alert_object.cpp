/*
 * Switches between calm and alert in each update, and that one byte picks the query radius, how
 * much of a shared outline is shown and whether a hit gets through. Both outlines live in one
 * static array filled by the first construction: calm objects use its first 16 points, alert ones
 * all 40. The contact query comes last in the update, so it runs with the radius just chosen.
 */
#include "entities/kind_modules/alert_object.h"

#include <cmath>
#include <new>

#include "entities/entity/grid_queries.h"
#include "entities/kind_modules/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace mc = kind_module_constants;

float kind20_outline[40][3] = {};
uint8_t kind20_ring_built = 0;

Kind20::Kind20(const Vec4* at) : Entity(at, mc::kAlertType, mc::kAlertDataName) {
  flags |= mc::kAlertFlags;
  radius = mc::kAlertInitialRadius;
  scale_x = scale_y = scale_z = mc::kAlertScale;
  alert = 0;
  colour_set(colour, mc::kAlertColour);
  if (!kind20_ring_built) {
    for (int i = 0; i < 16; ++i)
      for (int k = 0; k < 3; ++k) kind20_outline[i][k] = mc::kAlertFixedOutline[i][k];
    const float r = mc::kAlertRingRadius;
    // Each pass writes one line segment as a pair of end points, so neighbours repeat a corner: i
    // = 0 fills points 16 and 17 at 0 and 30 degrees, i = 11 ends at point 39.
    for (int i = 0; i < 12; ++i) {
      const float a = float(i) * mc::kAlertRingStep * mc::kAlertAngleUnit;
      const float b = float(i + 1) * mc::kAlertRingStep * mc::kAlertAngleUnit;
      kind20_outline[16 + 2 * i][0] = r * std::cos(a);
      kind20_outline[16 + 2 * i][1] = r * std::sin(a);
      kind20_outline[17 + 2 * i][0] = r * std::cos(b);
      kind20_outline[17 + 2 * i][1] = r * std::sin(b);
    }
    kind20_ring_built = 1;
  }
  outline_point_count = 16;
  outline_points = kind20_outline;
  entity_activate_kind(this);
}

Kind20* kind20_init(void* storage, const Vec4* position) { return new (storage) Kind20(position); }

void Kind20::update() {
  colour_set(colour, mc::kAlertColour);
  // With no target found, alert keeps its last value. The test is strict, so a target at exactly
  // 60 units leaves the object calm.
  if (const WorldObject* t = target_find_nearest(this, true)) {
    const Vec4 d = v4_sub(t->position, position);
    alert = mc::kAlertDistanceSq > v4_dot(d, d) ? 1 : 0;
  }
  if (alert == 0) {
    outline_point_count = 16;
    radius = mc::kAlertCalmRadius;
  } else {
    outline_point_count = 40;
    radius = mc::kStandardRadius;
  }
  velocity = v4_mul(velocity, mc::kAlertDamping);
  entity_grid_query_job(this, radius, 1.0f);
}

void Kind20::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void Kind20::hit(const HitRecord* record) {
  if (alert == 0) Entity::hit(record);
}

void Kind20::sound() { sound_trigger_at(mc::kAlertSound, &position); }

}  // namespace vantor
