/*
 * Moves a head that steers with a wobble and draws a chain of segments behind it. The head's
 * constructor builds the chain from the tail forward; each segment then follows the one in front
 * through prev_segment, and the foremost follows the head through owner_link. Death goes through
 * release_segments, which clears owner_link, and that null switches a segment's update from
 * following to counting down to its own kill.
 */
#include "entities/kinds/linked/crawler.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/bases/shaped_kind.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_helpers.h"
#include "entities/entity/entity_kill.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/shape_outline.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

OwningObjectList& kind8_segment_list() {
  static OwningObjectList list;
  return list;
}

void kind8_segment_list_clear() { owning_list_clear(&kind8_segment_list()); }

namespace {

float wrap(float x) {
  // Taking away the nearest whole number leaves a fraction from -0.5 to 0.5: k = 1.75 gives -0.25.
  // That fraction is then scaled back to an angle.
  const double k = double(x) * kc::kWrapScale;
  return float((k - std::nearbyint(k)) * kc::kWrapTurn);
}

float random_turn() { return kind_unit_draw() * kc::kFullTurn; }

// Toward zero to 32 bits, saturating; NaN gives the lowest value.
int32_t saturate(double v) {
  // The range is tested before the cast because converting an out-of-range double to int32_t is
  // undefined; the negated comparison is what catches NaN.
  if (!(v >= -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return int32_t(v);
}

// The affine tuning a + b (1 - t).
float tuned(const float (&ab)[2], float t) { return ab[0] + ab[1] * (1.0f - t); }

}  // namespace

EntityKind8::EntityKind8(const Vec4* at) : Entity(at, kc::kCrawlerType, kc::kCrawlerDataName) {
  flags |= kc::kCrawlerFlags;
  colour_set(colour, kc::kCrawlerColour);
  const float angle = random_turn();
  direction = kind_turned(this, direction, angle);
  base_heading = direction;
  radius = kc::kCrawlerRadius;
  scale_x = scale_y = scale_z = kc::kCrawlerScale;
  start_position = position;
  phase = random_turn();
  outline_point_count = kc::kCrawlerOutlinePoints;
  outline_points = kc::kCrawlerOutline;
  const uint32_t mode = world_services().game_mode_word();
  const bool thin = mode != 4 && mode != 8 && mode != 6;
  const int32_t mark_every = saturate(std::ceil(double(kc::kCrawlerMarkEvery)));
  // A failed allocation leaves the chain as it was: the head never points
  // at a missing segment, and the mark of that place is lost.
  int32_t countdown = 1, marks_left = kc::kCrawlerMarks;
  uint8_t alternate = 1;
  // Index 0 is the tail: each new segment takes the current first_segment as its next and becomes
  // the new first, so the last one built sits next to the head.
  while (segment_count < kc::kCrawlerSegments) {
    const int32_t i = segment_count;
    const float y_scale = i < 6 ? kc::kCrawlerSegmentTuning[i][0] : kc::kCrawlerSegmentCommon;
    const float bright = i < 6 ? kc::kCrawlerSegmentTuning[i][1] : kc::kCrawlerSegmentCommon;
    EntityKind8Segment* s = nullptr;
    if (void* storage = world_storage_take(sizeof(EntityKind8Segment), std::nothrow)) {
      // The factor kCrawlerSegments - i is largest at the tail and 1 beside the head, so a
      // released chain dies from the head end back.
      const float delay = kc::kCrawlerDelayA * float(kc::kCrawlerSegments - i) * kc::kCrawlerDelayB;
      s = new (storage)
          EntityKind8Segment(&position, this, first_segment, y_scale, bright, delay, angle, kc::kCrawlerTaper, i);
      first_segment = s;
    }
    // countdown starts at 1, so the tail takes the first mark and later ones come mark_every
    // places apart; a mark_every of 3 would give indexes 0, 3, 6 and so on.
    if (--countdown == 0 && marks_left > 0) {
      --marks_left;
      if (s) s->reward_units = 1;
      countdown = mark_every;
    }
    // alternate is 0 at odd indexes, so outside modes 4, 6 and 8 every second segment dies without
    // a burst.
    if (s && alternate == 0 && thin) s->flags |= kc::kCrawlerNoBurst;
    if (s && (i & 1)) s->flags |= kc::kCrawlerOddSegment;
    alternate ^= 1;
    start_position = position;
    ++segment_count;
  }
  // Marks left over when the places run out all go to the segment nearest the head.
  if (marks_left > 0 && first_segment) first_segment->reward_units += marks_left;
  entity_activate_kind(this);
}

EntityKind8* entity_kind8_setup(void* storage, const Vec4* position) { return new (storage) EntityKind8(position); }

EntityKind8::~EntityKind8() { release_segments(0); }

// Detaches the whole chain and empties first_segment, so a second call does nothing. That lets
// kill release with reward and the destructor call again with 0 without taking the reward away.
void EntityKind8::release_segments(uint8_t reward) {
  for (EntityKind8Segment* s = first_segment; s; s = s->next_segment) {
    s->reward_on_death = reward;
    s->flags |= kc::kCrawlerReleased;
    s->owner_link = nullptr;
  }
  first_segment = nullptr;
}

void EntityKind8::update() {
  colour_set(colour, kc::kCrawlerColour);
  phase += kind_step();
  velocity = v4_mul(v4_add(velocity, v4_mul(direction, kc::kCrawlerThrust)), kc::kCrawlerDamping);
  if (ShapedKind* field = world_services().play_field_shape())
    field->make_tangent(&position, &base_heading, &surface_index);
  const Vec4 n = kind_field_normal(this, &position);
  const Vec4 side = v4_cross(n, base_heading);
  const float wobble = std::cos(phase) + kc::kCrawlerWobbleAmplitude * std::cos(phase * kc::kCrawlerWobbleRate);
  const WorldObject* target = entity_find_linked_target(this);
  if (!target) return;
  const Vec4 offset = v4_sub(target->position, position);
  const float bearing = vec_angle_and_side(&base_heading, &offset, &side);
  const float desired = wrap(wobble + wrap(bearing));
  // Both angles are wrapped, yet their difference can near a full turn. Counted in turns, from 0.4
  // to -0.4 is -0.8; adding one gives 0.2, the short way round. Only kCrawlerSteerShare of the gap
  // is closed per update.
  float diff = desired - steer_angle;
  if (diff > kc::kCrawlerTurnHigh) diff -= kc::kFullTurn;
  else if (diff < kc::kCrawlerTurnLow) diff += kc::kFullTurn;
  steer_angle = wrap(steer_angle + diff * kc::kCrawlerSteerShare);
}

// steer_angle is an offset from base_heading, not a turn added to the last direction, so calling
// this twice changes nothing.
void EntityKind8::update_heading() { direction = kind_turned(this, base_heading, steer_angle); }

void EntityKind8::on_contact(const Vec4* n) {
  velocity = v4_sub(velocity, v4_mul(*n, v4_dot(velocity, *n) * kc::kMirror));
}

void EntityKind8::kill(const HitRecord* record) {
  if (flags & kObjectQueued) return;
  // Record kinds 0 and 2 release the segments without reward, other kinds with it. The record is
  // read here, so it must not be null.
  release_segments(record->kind == 0 || record->kind == 2 ? 0 : 1);
  entity_kill_default(this, record);
  sound_trigger_at(kc::kCrawlerDeathSound, &position);
}

void EntityKind8::on_spawn_complete() { kind_sound_at_position(this, kc::kCrawlerSound); }

EntityKind8Segment::EntityKind8Segment(const Vec4* at, EntityKind8* head, EntityKind8Segment* next, float y_scale,
                                       float bright, float delay, float angle, float t, int32_t index)
    : Entity(at, kc::kCrawlerSegmentType, kc::kCrawlerSegmentDataName),
      release_delay(delay),
      taper(t),
      chain_index(index),
      next_segment(next) {
  object_list_append(&kind8_segment_list(), &segment_node);
  flags |= kc::kCrawlerSegmentFlags;
  entity_apply_kind_params(this);
  if (next) next->prev_segment = this;
  direction = kind_turned(this, direction, angle);
  owner_link = head;
  brightness = bright;
  for (float* c : {colour_c, colour_d, colour_b})
    for (int i = 0; i < 3; ++i) c[i] *= bright;
  for (int i = 0; i < 3; ++i) colour[i] = kc::kCrawlerSegmentColour[i] * bright;
  colour[3] = kc::kCrawlerSegmentColour[3];
  scale_y *= y_scale;
  scale_x *= 1.0f + (1.0f - t) * kc::kCrawlerWidthGrowth;
  follow_spacing = kc::kCrawlerSpacing[0] - kc::kCrawlerSpacing[1] * (1.0f - t);
  // A taper of 1 gives the base constant and 0 gives twice as much; the tuned values likewise run
  // from a to a + b.
  pull_min = kc::kCrawlerPullMin * (2.0f - t);
  pull_max = tuned(kc::kCrawlerPullMax, t);
  pull_gain = tuned(kc::kCrawlerPullGain, t);
  follow_damping = tuned(kc::kCrawlerFollowDamping, t);
  velocity_blend = tuned(kc::kCrawlerVelocityBlend, t);
}

EntityKind8Segment::~EntityKind8Segment() {
  // The release must come before the links are cut: its walk starts at first_segment and would
  // stop at a cut, leaving the segments beyond it still pointing at the head.
  if (owner_link && owner_link->type_number == kc::kCrawlerType) {
    auto* head = static_cast<EntityKind8*>(owner_link);
    if (head->first_segment) head->release_segments(0);
  }
  if (prev_segment) prev_segment->next_segment = nullptr;
  if (next_segment) next_segment->prev_segment = nullptr;
  object_list_unlink(&segment_node);
}

void EntityKind8Segment::update() {
  // Cubing makes the flash drop quickly: 0.5 gives 0.125. The colours are rebuilt from their base
  // each update, so brightness does not compound.
  const float t = flash * flash * flash;
  auto recolour = [&](float* out, const float* base) {
    for (int i = 0; i < 3; ++i) out[i] = (base[i] + (kc::kCrawlerFlashColour[i] - base[i]) * t) * brightness;
    out[3] = base[3] + (1.0f - base[3]) * t;
  };
  if (const auto* p = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params))) {
    recolour(colour_c, p->colour_c);
    recolour(colour_b, p->colour_b);
  } else {
    recolour(colour, kc::kCrawlerSegmentColour);
  }
  flash = std::max(flash - kc::kCrawlerFlashDecay, 0.0f);
  // Following the one in front, or the head.
  if (owner_link && owner_link->type_number == kc::kCrawlerType) {
    const WorldObject* leader = prev_segment ? static_cast<WorldObject*>(prev_segment) : owner_link;
    const Vec4 d = v4_sub(leader->position, position);
    // The epsilon keeps len above zero when both stand on one spot, since the next line divides by
    // it.
    const float len = std::sqrt(v4_dot(d, d) + kc::kCrawlerEpsilon);
    const Vec4 u = v4_mul(d, 1.0f / len);
    if (len <= 1.0f) {
      direction = leader->direction;
      return;
    }
    // The pull grows with the gap, counted in follow_spacing units and held between pull_min and
    // pull_max. Damping comes before the blend, so the share taken from the leader's velocity is
    // not damped.
    const float ratio = len / follow_spacing;
    const float pull = ratio < pull_max ? std::max(ratio, pull_min) : pull_max;
    velocity = v4_add(velocity, v4_mul(u, pull * pull_gain));
    velocity = v4_mul(velocity, follow_damping);
    velocity = v4_add(velocity, v4_mul(v4_sub(leader->velocity, velocity), velocity_blend));
    direction = u;
    vec4_normalize(&direction);
    return;
  }
  // Let go: the delay runs out, then the segment dies by itself.
  release_delay -= kind_step();
  if (release_delay <= 0.0f) {
    const HitRecord self{this, this, reward_on_death ? 3u : 0u, 0};
    kill(&self);
  }
  velocity = v4_mul(velocity, kc::kCrawlerDriftDamping);
}

// Removes just the part against the normal: velocity (3, -2) with normal (0, 1) gives d = -2 and
// leaves (3, 0), a slide along the edge.
void EntityKind8Segment::on_contact(const Vec4* n) {
  const float d = v4_dot(velocity, *n);
  if (d < 0.0f) velocity = v4_sub(velocity, v4_mul(*n, d));
}

void EntityKind8Segment::hit(const HitRecord* record) {
  if (record->kind == 1) {
    flash = 1.0f;
    sound_trigger_at(kc::kCrawlerTouchSound, &position);
    return;
  }
  kill(record);
}

void EntityKind8Segment::kill(const HitRecord* record) {
  // Queued already: its reward and burst were given.
  if (flags & kObjectQueued) return;
  // The head's kill runs release_segments, which sets this segment's reward_on_death and clears
  // its owner_link, so it has to come before the reward test below.
  if (owner_link && !(owner_link->flags & kObjectQueued)) owner_link->kill(record);
  if (reward_on_death) entity_reward_by_type(record, this);
  if (!(flags & kc::kCrawlerNoBurst)) {
    const Vec4 a = v4_from(kc::kCrawlerBurstColourA), b = v4_from(kc::kCrawlerBurstColourB);
    world_services().effect_burst_two_colour(&position, kc::kCrawlerBurstCount, &a, &b, kc::kCrawlerBurstScale);
  }
  world_services().entity_queue_removal(this);
}

void EntityKind8Segment::prepare_draw(const Mat44* transform) {
  if (!data_handle_resolve(kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(this);
  if (!shape) return;
  const Vec4 c = v4_from(colour);
  if (flags & kSpawning) {
    entity_pulse_draw(transform, shape, c, spawn_time, entity_base_pulse(), true);
    return;
  }
  line_part_submit(transform, shape, &c, 0);
}

}  // namespace vantor
