/*
 * Steers each seeker toward its linked target by re-aiming at random intervals, and lets a hit on
 * one spread to the seekers around it. The constructor enters the object in kind7_list and the
 * live count, the destructor undoes both, and hit walks that list to find the neighbours. Movement
 * and spin share aim_timer: when it expires, update picks a new velocity and reverses the spin.
 */
#include "entities/kind_modules/spinning_seeker.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/kind_modules/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/shape_outline.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace mc = kind_module_constants;

uint32_t kind7_live_count = 0;

// A function-local static, so the list exists before the first seeker joins it, whatever the order
// of static construction.
OwningObjectList& kind7_list() {
  static OwningObjectList list;
  return list;
}

void kind7_list_clear() { owning_list_clear(&kind7_list()); }

Kind7::Kind7(const Vec4* at) : Entity(at, mc::kSeekerType, mc::kSeekerDataName) {
  object_list_append(&kind7_list(), &list_node);
  flags |= mc::kSeekerFlags;
  const float first[4] = {0.0f, 0.0f, 1.0f, 1.0f};
  colour_set(colour, first);
  radius = mc::kReflectFactor * scale_x;
  aim_timer = 0.0f;
  const float f = float(mt19937_next(&game_random())) * mc::kRandomUnitScale;
  spin_rate = f > mc::kSeekerSpinThreshold ? 1.0f : mc::kSeekerSpinRateAlt;
  if (!definition) {
    outline_points = mc::kSeekerDefaultOutline;
    outline_point_count = 6;
    scale_x = scale_y = scale_z = mc::kSeekerDefaultScale;
  } else {
    scale_x = scale_y = scale_z = mc::kSeekerScale;
  }
  kind7_live_count += 1;
  entity_activate_kind(this);
  burst_scale = mc::kSeekerSpinThreshold;
}

Kind7* kind7_init(void* storage, const Vec4* position) { return new (storage) Kind7(position); }

Kind7::~Kind7() {
  kind7_live_count -= 1;
  object_list_unlink(&list_node);
}

void Kind7::update() {
  if (const WorldObject* target = entity_find_linked_target(this)) {
    aim_timer -= world_services().step_length();
    if (!(aim_timer > 0.0f)) {
      const Vec4 n = kind_field_normal(this, &position);
      const Vec4 d = v4_sub(target->position, position);
      Vec4 u;
      vec4_normalize_to(&u, &d);
      const float r1 = random_float_scaled(&game_random(), mc::kSeekerAimJitter);
      const float r2 = random_float_scaled(&game_random(), mc::kSeekerAimJitter);
      // Speed 40 straight at the target plus two jitters: one along the heading, one across it,
      // since the cross product is perpendicular to both the heading and the field's normal.
      velocity = v4_add(v4_add(v4_mul(u, mc::kSeekerAimSpeed), v4_mul(direction, r1)),
                        v4_mul(v4_cross(direction, n), r2));
      spin_rate = -spin_rate;
      const float f = float(mt19937_next(&game_random())) * mc::kRandomUnitScale;
      // f runs from 0 to 1, so the next aim comes 1.5 to 3 seconds later; 0.5 gives 2.25.
      aim_timer = mc::kSeekerAimInterval * (f + 1.0f);
    }
  }
  // The time left is the amount turned, so the spin slows before each reversal; without a target
  // the timer, and with it the turn per update, stays constant.
  spin_angle = std::fma(spin_rate, aim_timer, spin_angle);
}

void Kind7::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

// The struck seeker is in the list too, at distance 0, so the loop covers it with the rest. The
// next node is read before the kill, which may take this one out of the list, and the centre is a
// copy, so it does not depend on the object afterwards.
void Kind7::hit(const HitRecord* record) {
  const Vec4 here = position;
  for (ObjectListNode* node = kind7_list().next; node->owner;) {
    auto* o = static_cast<Kind7*>(node->owner);
    ObjectListNode* next = node->next;
    const Vec4 d = v4_sub(o->position, here);
    // Each victim is credited once by the kill; the burst sounds once.
    if (!(o->flags & kObjectQueued) && !(v4_dot(d, d) > mc::kSeekerBurstRadiusSq))
      entity_kill(o, record, 0x4);
    node = next;
  }
  sound_trigger_at(mc::kKillSound, &here);
}

void Kind7::prepare_draw(const Mat44* m) {
  if (!data_handle_resolve(kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(this);
  const Vec4 axis{m->m[1][0], m->m[1][1], m->m[1][2], m->m[1][3]};
  Mat44 r, spun;
  rotation_from_axis_angle(&r, &axis, spin_angle);
  matrix_multiply(&spun, &r, m);
  // The spun copy draws the shape's second part.
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  if (!(flags & kSpawning)) {
    line_part_submit(m, shape, &white, 0);
    line_part_submit(&spun, shape, &white, 1);
    return;
  }
  // Two copies fade in opposition while the object appears. At spawn_time 0.35 the phase is 0.7:
  // the first copy has p 0.7 and scale 1.35, the second has 1.7 folded to 0.3 and scale 1.15. A
  // copy with p below 0.1 is left out.
  for (int i = 0; i < 2; ++i) {
    float p = float(std::fmod(double(spawn_time * mc::kSeekerPhaseRate), mc::kSeekerPhasePeriod)) + float(i);
    if (p >= 1.0f) p = mc::kSeekerPairPeak - p;
    if (p < mc::kSeekerPairMin) continue;
    const float s = mc::kSeekerPairScaleBase + p * mc::kSeekerPairScaleSlope;
    const Vec4 c{1.0f, 1.0f, 1.0f, p};
    Mat44 a = *m, b = spun;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        a.m[row][col] *= s;
        b.m[row][col] *= s;
      }
    line_part_submit(&a, shape, &c, 0);
    line_part_submit(&b, shape, &c, 1);
  }
}

void Kind7::sound() { sound_trigger_at(mc::kSeekerSound, &position); }

}  // namespace vantor
