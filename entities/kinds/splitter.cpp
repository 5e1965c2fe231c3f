/*
 * Moves a homing entity and the fragments it breaks into. Each update steers and eases the
 * splitter's velocity, and post_update then derives the facing from that motion. A hit from the
 * splitting type builds the fragments in world storage from the splitter's position and angle,
 * then kills the splitter. A fragment lives on its durability, which bounces and kind 1 hits use
 * up and which also drives its colour.
 */
#include "entities/kinds/splitter.h"

#include <cmath>
#include <new>

#include "core/bases/model_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "platform/maths/random.h"
#include "platform/system/layer_constants.h"
#include "render/batches/shape_outline.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

Splitter::Splitter(const Vec4* at) : Entity(at, kc::kSplitterType, kc::kSplitterDataName) {
  flags |= kc::kSplitterFlags;
  radius = kc::kCommonRadius;
  kind_scale_set(this, kc::kSplitterPlainScale, kc::kSplitterDefinedScale,
                 kc::kSplitterDefinedScale * kc::kContactBounce);
  turn_angle = 0.0f;
  colour_set(colour, kc::kSplitterColour);
  kind_value = kc::kSplitterKindValue;
  kind_plain_outline_set(this, kc::kSplitterOutlinePoints, kc::kSplitterOutline);
  turn_rate = std::fma(kind_unit_draw(), kc::kSplitterRateSpan, kc::kSplitterRateMinimum);
  // A second draw picks the sign, so the rate's size and its sense of rotation are independent.
  if (kc::kSplitterSignThreshold < kind_unit_draw()) turn_rate = -turn_rate;
  entity_launch_at_target(this, position, kc::kSplitterLaunch, kc::kSplitterLaunch);
  entity_activate_kind(this);
}

Splitter* splitter_setup(void* storage, const Vec4* position) { return new (storage) Splitter(position); }

void Splitter::update() {
  colour_set(colour, kc::kSplitterColour);
  // The rate is added once per update without the step length, so it is an angle per step, not per
  // second.
  turn_angle += turn_rate;
  if (const WorldObject* t = entity_find_linked_target(this)) {
    Vec4 d;
    const Vec4 to = v4_sub(t->position, position);
    vec4_normalize_to(&d, &to);
    velocity = v4_add(velocity, v4_mul(d, kc::kSplitterHoming));
  }
  // Stopped against a wall the motion has no length to ease.
  const float s = v4_length(velocity);
  // Moves the length a fixed share of the way to the cruise speed and keeps the direction. With
  // speed 10, cruise 6 and easing 0.25 the new length is 9, so the vector is scaled by 0.9.
  if (s > kNormalizeEpsilon) {
    const float eased = std::fma(kc::kSplitterCruise - s, kc::kSplitterEasing, s);
    velocity = v4_mul(velocity, eased / s);
  }
  entity_grid_query_job(this, radius, 1.0f);
}

void Splitter::post_update() {
  // The facing is taken afresh from the motion before the turn, so turn_angle is the whole offset
  // from it and does not compound from step to step.
  face_velocity();
  direction = kind_turned(this, direction, turn_angle);
}

void Splitter::on_contact(const Vec4* contact) { entity_reflect_motion(this, contact); }

void splitter_split_directions(Splitter* s, Vec4 out[4]) {
  const Vec4 axes[4] = {{1, 0, 0, 0}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}};
  for (int i = 0; i < 4; ++i) out[i] = kind_turned(s, axes[i], s->turn_angle);
}

void Splitter::hit(const HitRecord* record) {
  // A hit may carry no source, so the pointer is tested before its type. The fragments are made
  // before entity_kill because they read this object's position and angle. When storage runs out,
  // that fragment is left out and the rest of the hit goes on.
  if (record->source && record->source->type_number == kc::kSplittingHitterType) {
    Vec4 d[4];
    splitter_split_directions(this, d);
    for (const Vec4& dir : d)
      if (void* storage = world_storage_take(sizeof(SplitFragment), std::nothrow))
        fragment_setup(storage, &position, &dir, kc::kFragmentSpeed);
    sound_trigger_at(kc::kSplitSound, &position);
  }
  entity_kill(this, record, 0);
}

SplitFragment::SplitFragment(const Vec4* at, const Vec4* d, float speed)
    : Entity(at, kc::kFragmentType, kc::kFragmentDataName) {
  flags |= kc::kFragmentFlags;
  draw_options |= 0x1;
  durability = kc::kFragmentDurability;
  direction = *d;
  vec4_normalize(&direction);
  // The given vector is added in full to the speed along it, so a unit vector with speed 8 gives a
  // velocity of length 9. The start is then moved ahead along the same line, which needs direction
  // normalised first.
  velocity = v4_add(*d, v4_mul(direction, speed));
  position = v4_add(position, v4_mul(direction, speed * kc::kContactBounce * kind_step()));
  kind_scale_set(this, kc::kFragmentPlainScale, kc::kFragmentDefinedScale,
                 kc::kFragmentDefinedScale * kc::kContactBounce);
  colour_set(colour, kc::kFragmentColourA);
  radius = kc::kFragmentRadius;
  kind_plain_outline_set(this, kc::kFragmentOutlinePoints, kc::kFragmentOutline);
  entity_activate_kind(this);
}

SplitFragment* fragment_setup(void* storage, const Vec4* position, const Vec4* direction, float speed) {
  return new (storage) SplitFragment(position, direction, speed);
}

void SplitFragment::update() {
  // Durability sets the share of colour A, and colour B takes the rest: t = 0.75 mixes three
  // quarters of A with one quarter of B.
  const float t = kc::kFragmentDurabilityScale * float(durability);
  for (int i = 0; i < 4; ++i)
    colour[i] = std::fma(1.0f - t, kc::kFragmentColourB[i], t * kc::kFragmentColourA[i]);
  entity_grid_query_job(this, radius, 1.0f);
}

void SplitFragment::on_contact(const Vec4* c) {
  const float d = v4_dot(velocity, *c);
  // Only motion into the surface counts as a bounce. A fragment already leaving it or sliding
  // along it is neither reflected nor worn.
  if (!(d < 0.0f)) return;
  entity_reflect_motion(this, c);
  durability -= 1;
  if (durability <= 0) {
    // The worn-out fragment is its own source and goes through hit. Its durability is already
    // spent, so it returns before turning its facing.
    const HitRecord self{this, this, kc::kFragmentWearKind, 0};
    hit(&self);
    return;
  }
  face_velocity();
}

void SplitFragment::hit(const HitRecord* record) {
  if (record->kind == 1) {
    durability -= kc::kFragmentHitWear;
    // Durability left over after a kind 1 hit keeps the fragment alive. With durability 5 and a
    // wear of 2, it drops to 3, then 1, and the third hit destroys it.
    if (durability > 0) return;
  }
  Entity::hit(record);
}

void SplitFragment::prepare_draw(const Mat44* transform) {
  if (!data_handle_resolve(kind_data)) return;
  if (const ModelRecord* shape = entity_kind_shape(this)) {
    const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    line_part_submit(transform, shape, &white, 0);
  }
}

}  // namespace vantor
