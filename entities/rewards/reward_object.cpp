#include "entities/rewards/reward_object.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/bases/shaped_kind.h"
#include "core/shared/shared_object.h"
#include "core/text/message_texts.h"
#include "core/text/number_format.h"
#include "entities/entity/radius_objects.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_records.h"
#include "entities/participants/participant_services.h"
#include "entities/rewards/constants.h"
#include "entities/rewards/reward_spin.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/world_update.h"
#include "entities/world_services.h"
#include "platform/maths/cpu_lanes.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "platform/threads/timer.h"
#include "render/batches/post_params.h"
#include "render/floating_messages/floating_messages.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace rc = reward_constants;

uint8_t reward_pickup_toggle = rc::kPickupToggleStart;
double reward_pickup_sound_time = rc::kPickupSoundTimeStart;

namespace {

float unit_fraction() { return float(mt19937_next(&game_random())) * 2.3283064e-10f; }

// v4_dot(v, v) with the four squares made by one multiply, then summed x, y,
// z, w in turn as v4_dot sums them.
[[gnu::always_inline]] inline float length_squared(const Vec4& v) {
#if defined(__SSE2__)
  const __m128 a = _mm_loadu_ps(&v.x);
  const __m128 q = _mm_mul_ps(a, a);
  __m128 sum = _mm_add_ss(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(1, 1, 1, 1)));
  sum = _mm_add_ss(sum, _mm_movehl_ps(q, q));
  sum = _mm_add_ss(sum, _mm_shuffle_ps(q, q, _MM_SHUFFLE(3, 3, 3, 3)));
  return _mm_cvtss_f32(sum);
#else
  return v4_dot(v, v);
#endif
}

// The field's answer is the one the last update kept when the reward has not
// moved since.
Vec4 field_axis(WorldObject* o) {
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  if (ShapedKind* field = world_services().play_field_shape()) object_field_normal(&axis, o, field);
  return axis;
}

void turn_about_field_axis(WorldObject* o, float angle) {
  const Vec4 axis = field_axis(o);
  Mat44 rotation;
  rotation_from_axis_angle(&rotation, &axis, angle);
  vec4_transform_mat4(&o->direction, &o->direction, &rotation);
}

// The field asked again, out of line: the spin's axis then stays in
// registers.
__attribute__((noinline)) Vec4 field_normal_asked(WorldObject* o, ShapedKind* field) {
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  object_field_normal(&axis, o, field);
  return axis;
}

// Every reward turns by the same angle each step: its cosine and sine are
// worked out once for as long as the angle stays.
struct SpinTurn {
  float angle = 0.0f;
  float c = 1.0f, s = 0.0f;
#if defined(__SSE2__)
  // Constants, so the thread's copy needs no first-use check.
  __m128 cv = {1.0f, 1.0f, 1.0f, 1.0f}, sv = {}, tv = {};
#endif
};

thread_local SpinTurn t_turn;

#if defined(__SSE2__)
// What the kept step of one walk's rewards would otherwise work out again
// for every reward: the walk's field's serial and the turn by the walk's
// angle. Kept by the walk's whole step; it holds while the serial is the walk's.
struct WalkTurn {
  uint64_t walk = ~uint64_t{0};  // none: serials count up from 1
  uint32_t field_serial = 0;
  __m128 cv = {}, sv = {}, tv = {};
  __m128 angle = {};  // its bits in every lane
};

thread_local WalkTurn t_walk_turn;
#endif

#if defined(__SSE2__)
// vec4_rotated_cos_sin's matrix built a row at a time: each entry the same
// products and sums in the same order, a subtraction as the addition of the
// negated product, and the rows' w lanes +0. The cosine, the sine and
// 1 - cosine come in every lane. The axis's w is never read into a row.
[[gnu::always_inline]] inline void spin_rows_make(__m128 rows[3], const __m128 a, __m128 c, __m128 sv, __m128 tv) {
  const __m128 t = _mm_mul_ps(tv, a);  // t x, t y, t z
  const __m128 sa = _mm_mul_ps(sv, a);  // s x, s y, s z
  const __m128 ns = _mm_xor_ps(sa, _mm_set1_ps(-0.0f));
  // (t x) x, (t x) y, (t x) z + c, s z, -s y
  const __m128 p0 = _mm_mul_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(0, 0, 0, 0)), a);
  const __m128 q0 = _mm_shuffle_ps(_mm_shuffle_ps(c, sa, _MM_SHUFFLE(2, 2, 0, 0)), ns, _MM_SHUFFLE(1, 1, 2, 0));
  // (t x) y, (t y) y, (t y) z + -s z, c, s x
  const __m128 p1 =
      _mm_mul_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(1, 1, 1, 0)), _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 2, 1, 1)));
  const __m128 q1 = _mm_shuffle_ps(_mm_shuffle_ps(ns, c, _MM_SHUFFLE(0, 0, 2, 2)), sa, _MM_SHUFFLE(0, 0, 2, 0));
  // (t x) z, (t y) z, (t z) z + s y, -s x, c
  const __m128 p2 = _mm_mul_ps(t, _mm_shuffle_ps(a, a, _MM_SHUFFLE(2, 2, 2, 2)));
  const __m128 q2 = _mm_shuffle_ps(_mm_shuffle_ps(sa, ns, _MM_SHUFFLE(0, 0, 1, 1)), c, _MM_SHUFFLE(0, 0, 2, 0));
  const __m128 xyz = _mm_castsi128_ps(_mm_setr_epi32(-1, -1, -1, 0));
  rows[0] = _mm_and_ps(_mm_add_ps(p0, q0), xyz);
  rows[1] = _mm_and_ps(_mm_add_ps(p1, q1), xyz);
  rows[2] = _mm_and_ps(_mm_add_ps(p2, q2), xyz);
}

// The direction through the rows: each lane ((a r0 + b r1) + e r2) + w r3,
// r3 = (0, 0, 0, 1).
[[gnu::always_inline]] inline void spin_rows_apply(Vec4* out, const Vec4& v, __m128 r0, __m128 r1, __m128 r2) {
  const __m128 d = _mm_loadu_ps(&v.x);
  __m128 sum = _mm_mul_ps(_mm_shuffle_ps(d, d, _MM_SHUFFLE(0, 0, 0, 0)), r0);
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1)), r1));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(d, d, _MM_SHUFFLE(2, 2, 2, 2)), r2));
  sum = _mm_add_ps(sum, _mm_mul_ps(_mm_shuffle_ps(d, d, _MM_SHUFFLE(3, 3, 3, 3)), _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f)));
  _mm_storeu_ps(&out->x, sum);
}

[[gnu::always_inline]] inline void spin_turned_by(Vec4* out, const Vec4& v, const Vec4& axis, __m128 c, __m128 sv,
                                                  __m128 tv) {
  __m128 rows[3];
  spin_rows_make(rows, _mm_loadu_ps(&axis.x), c, sv, tv);
  spin_rows_apply(out, v, rows[0], rows[1], rows[2]);
}

// The same for a reward at the walk's turn, through its kept rows when they
// were made from its normal at this angle, otherwise made and kept again.
[[gnu::always_inline]] inline void spin_turned_kept(RewardObject* r, const WalkTurn& turn) {
  const __m128 a = _mm_loadu_ps(&r->field_normal.x);
  // x, y, z of the normal, and the angle in w.
  const __m128 from = _mm_shuffle_ps(a, _mm_unpackhi_ps(a, turn.angle), _MM_SHUFFLE(3, 0, 1, 0));
  const __m128i kept = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r->spin_rows_from));
  if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_castps_si128(from), kept)) == 0xffff) [[likely]] {
    spin_rows_apply(&r->direction, r->direction, _mm_loadu_ps(r->spin_rows[0]), _mm_loadu_ps(r->spin_rows[1]),
                    _mm_loadu_ps(r->spin_rows[2]));
    return;
  }
  __m128 rows[3];
  spin_rows_make(rows, a, turn.cv, turn.sv, turn.tv);
  for (int i = 0; i < 3; ++i) _mm_storeu_ps(r->spin_rows[i], rows[i]);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(r->spin_rows_from), _mm_castps_si128(from));
  spin_rows_apply(&r->direction, r->direction, rows[0], rows[1], rows[2]);
}
#endif

// The turn by the angle, its cosine and sine worked out when it changes.
[[gnu::always_inline]] inline void spin_turned(Vec4* out, const Vec4& v, const Vec4& axis, float angle) {
  SpinTurn& turn = t_turn;
  if (std::memcmp(&turn.angle, &angle, sizeof angle) != 0) {
    turn.c = float(std::cos(double(angle)));
    turn.s = float(std::sin(double(angle)));
    turn.angle = angle;
#if defined(__SSE2__)
    turn.cv = _mm_set1_ps(turn.c);
    turn.sv = _mm_set1_ps(turn.s);
    turn.tv = _mm_set1_ps(1.0f - turn.c);
#endif
  }
#if defined(__SSE2__)
  spin_turned_by(out, v, axis, turn.cv, turn.sv, turn.tv);
#else
  *out = vec4_rotated_cos_sin(v, axis, turn.c, turn.s);
#endif
}

}  // namespace

Vec4 reward_spin_turned(const Vec4& v, const Vec4& axis, float angle) {
  Vec4 out;
  spin_turned(&out, v, axis, angle);
  return out;
}

namespace {

// The field is the play field's shape, asked for by the caller. A reward
// mostly spins where the last settle left it: the kept answer is read here,
// as object_field_normal reads it, and the field asked only when it is stale.
[[gnu::always_inline]] inline void spin_about_field_axis(WorldObject* o, ShapedKind* field, float angle) {
  Vec4 axis{0.0f, 0.0f, 1.0f, 0.0f};
  if (field) {
    if (o->field_normal_serial == field->shape_serial && o->field_normal_hint == o->surface_index &&
        std::memcmp(&o->field_normal_at, &o->position, sizeof(Vec4)) == 0)
      axis = o->field_normal;
    else
      axis = field_normal_asked(o, field);
  }
  spin_turned(&o->direction, o->direction, axis, angle);
}

// The blocker walk of one reward over the listed zones.
void repel_from(RewardObject* r, float factor, const OwningObjectList& list) {
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    const WorldObject* b = node->owner;
    if (b->type_number != rc::kBlockerType) continue;
    const Vec4 d = v4_sub(b->position, r->position);
    const float reach = b->radius + r->radius;
    const float d2 = v4_dot(d, d);
    if (!(d2 < reach * reach)) continue;
    if (d2 < rc::kSeparationEpsilon) {
      Vec4 kick;
      random_vector(&kick, &game_random(), 1.0f);
      r->velocity = v4_add(r->velocity, kick);
      continue;
    }
    const float dist = std::sqrt(d2);
    Vec4 n = d;
    if (dist > rc::kMinNormaliseDistance) n = Vec4{d.x / dist, d.y / dist, d.z / dist, d.w / dist};
    const float k = (reach - dist) * factor;
    r->velocity = Vec4{r->velocity.x - n.x * k, r->velocity.y - n.y * k, r->velocity.z - n.z * k,
                       r->velocity.w - n.w * k};
  }
}

// The zones' list head, found once: every reward walks it each step.
OwningObjectList& g_zones = script_zone_list();

void restore_colours(RewardObject* r) {
  for (int i = 0; i < 4; ++i) {
    r->colour_c[i] = r->saved_colours[i];
    r->colour_d[i] = r->saved_colours[4 + i];
  }
  r->blink_hidden = 0;
}

// A participant touching a type-28 entity can neither claim nor collect.
bool touches_blocker(const WorldObject* p) { return object_find_in_radius(&p->position, p->radius) != 0; }

}  // namespace

OwningObjectList& reward_list() {
  static OwningObjectList list;
  return list;
}

RewardWalkOrder& reward_walk_order() {
  // Never destroyed: rewards may still leave during the exit-time clears.
  static RewardWalkOrder& order = *new RewardWalkOrder;
  return order;
}

void reward_list_clear() { owning_list_clear(&reward_list()); }

void rewards_release_claims(const WorldObject* participant) {
  const OwningObjectList& list = reward_list();
  for (ObjectListNode* node = list.next; node->owner; node = node->next) {
    if (node->owner->owner_link == participant) node->owner->owner_link = nullptr;
  }
}

const char* reward_look_name(int32_t value) {
  switch (value) {
    case 1: return rc::kLookNames[0];
    case 2: return rc::kLookNames[1];
    case 5: return rc::kLookNames[2];
    case 10: return rc::kLookNames[3];
    default: return rc::kLookNames[4];
  }
}

// The base name's parts are built with the look's, and the frame is
// written at the end.
RewardObject::RewardObject(const Vec4* spawn, int32_t v)
    : WorldObject(spawn, rc::kRewardType, rc::kRewardBaseName, PartsLater{true}) {
  reward_walk_order().add(this);
  object_list_append(&reward_list(), &reward_link);
  value = v;
  lifetime = rc::kLifetime;
  object_bind_definition_after(this, reward_look_name(value));
  entity_apply_kind_params(this);
  scale_x += rc::kSizeJitter * unit_fraction();
  scale_y += rc::kSizeJitter * unit_fraction();
  scale_z += rc::kSizeJitter * unit_fraction();
  if (value != 5) {
    const float k = value == 1    ? rc::kLookSizeFactor1
                    : value == 2  ? rc::kLookSizeFactor2
                    : value == 10 ? rc::kLookSizeFactor10
                                  : rc::kLookSizeFactorOther;
    scale_x *= k;
    scale_y *= k;
    scale_z *= k;
  }
  flags |= 0x400u | 0x1000u | 0x40000000u;
  turn_about_field_axis(this, unit_fraction() * rc::kFullTurn);
  // Two draws of a start velocity that the spawn replaces; they still
  // advance the generator.
  const float vx = random_signed_fraction(mt19937_next(&game_random()));
  const float vy = random_signed_fraction(mt19937_next(&game_random()));
  velocity = Vec4{vx * rc::kStartSpeed, vy * rc::kStartSpeed, 0.0f, 0.0f};
  for (int i = 0; i < 4; ++i) {
    reward_colour[i] = rc::kRewardColour[i];
    colour[i] = reward_colour[i];
  }
  age = unit_fraction() * rc::kInitialAgeSpread;
  for (int i = 0; i < 4; ++i) {
    saved_colours[i] = colour_c[i];
    saved_colours[4 + i] = colour_d[i];
  }
  object_world_matrix_build(&local_matrix, this);
}

RewardObject::~RewardObject() {
  object_list_unlink(&reward_link);
  reward_walk_order().remove(this);
}

RewardObject* reward_init(void* storage, const Vec4* position, int32_t value) {
  return new (storage) RewardObject(position, value);
}

namespace {

// Whether the steps below run their three-operand builds: asked once.
const bool g_wide_steps = cpu_has_avx2();

// The step's body, built twice: once for any processor and once in the
// three-operand encoding, which spares the copies the spin's shuffles need
// otherwise. The same operations in the same order either way. In the
// world's walk the services, the step length and the field are the walk's,
// asked once for every object; otherwise they are asked here, in the same
// order as ever.
template <bool kInWalk>
[[gnu::always_inline]] inline void reward_step(RewardObject* r, const WorldWalkSteady* walk) {
  WorldServices& services = kInWalk ? *walk->services : world_services();
  const float step = kInWalk ? walk->step : services.step_length();
  r->age += step;
  if (r->age >= r->lifetime && !r->owner_link) {
    services.entity_queue_removal(r);
  } else if (r->age >= r->lifetime - 1.0f) {
    if (!r->owner_link) {
      const double phase = std::fmod(double(r->age * rc::kBlinkRate), rc::kBlinkPeriod);
      if (!r->blink_hidden && phase > rc::kBlinkThreshold) {
        for (int i = 0; i < 4; ++i) r->colour_c[i] = r->colour_d[i] = 0.0f;
        r->blink_hidden = 1;
      } else if (r->blink_hidden && phase < rc::kBlinkThreshold) {
        restore_colours(r);
      }
    } else {
      restore_colours(r);
    }
  }
  if (length_squared(r->velocity) > rc::kSpeedLimitSq) {
    r->velocity = v4_mul(r->velocity, rc::kDamping);
  }
  spin_about_field_axis(r, kInWalk ? walk->field : services.play_field_shape(), rc::kSpinRate * step);
  if (g_zones.next->owner) repel_from(r, 1.0f, g_zones);
}

// The step of most rewards in the walk: not in their last second, on a
// field whose kept answer holds, at the turn kept for the walk. It
// is the step above with its untaken branches left out, and it calls
// nothing but the blocker walk, last: no saves and restores around it.
// Where it does not hold nothing has been written and the whole step runs.
[[gnu::always_inline]] inline bool reward_step_kept(RewardObject* r, const WorldWalkSteady& walk) {
#if defined(__SSE2__)
  // The walk has a field and its turn is the one kept for it.
  const WalkTurn& kept = t_walk_turn;
  if (kept.walk != walk.serial) return false;
  const float age = r->age + walk.step;
  // Below lifetime - 1 is below the lifetime too: neither the removal nor
  // the blink (a NaN age or lifetime goes the whole way).
  if (!(age < r->lifetime - 1.0f)) return false;
  if (r->field_normal_serial != kept.field_serial || r->field_normal_hint != r->surface_index ||
      std::memcmp(&r->field_normal_at, &r->position, sizeof(Vec4)) != 0)
    return false;
  r->age = age;
  if (length_squared(r->velocity) > rc::kSpeedLimitSq) {
    r->velocity = v4_mul(r->velocity, rc::kDamping);
  }
  spin_turned_kept(r, kept);
  return true;
#else
  (void)r, (void)walk;
  return false;
#endif
}

// The whole step in the walk, then what the walk's kept steps read: the
// step's spin always leaves the turn at the walk's angle.
[[gnu::always_inline]] inline void reward_walk_step_whole(RewardObject* r, const WorldWalkSteady& walk) {
  reward_step<true>(r, &walk);
#if defined(__SSE2__)
  if (!walk.field) return;
  const SpinTurn& turn = t_turn;
  WalkTurn& kept = t_walk_turn;
  kept.walk = walk.serial;
  kept.field_serial = walk.field->shape_serial;
  kept.cv = turn.cv;
  kept.sv = turn.sv;
  kept.tv = turn.tv;
  kept.angle = _mm_set1_ps(turn.angle);
#endif
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void reward_step_wide(RewardObject* r) { reward_step<false>(r, nullptr); }
[[gnu::target("avx2"), gnu::noinline]] void reward_walk_step_whole_wide(RewardObject* r, const WorldWalkSteady& walk) {
  reward_walk_step_whole(r, walk);
}
[[gnu::target("avx2")]] void reward_walk_step_wide(RewardObject* r, const WorldWalkSteady& walk) {
  if (!reward_step_kept(r, walk)) return reward_walk_step_whole_wide(r, walk);
  if (g_zones.next->owner) repel_from(r, 1.0f, g_zones);
}
#endif
// Out of line, so the update is only the choice of build.
[[gnu::noinline]] void reward_step_narrow(RewardObject* r) { reward_step<false>(r, nullptr); }
[[gnu::noinline]] void reward_walk_step_whole_narrow(RewardObject* r, const WorldWalkSteady& walk) {
  reward_walk_step_whole(r, walk);
}
[[gnu::noinline]] void reward_walk_step_narrow(RewardObject* r, const WorldWalkSteady& walk) {
  if (!reward_step_kept(r, walk)) return reward_walk_step_whole_narrow(r, walk);
  if (g_zones.next->owner) repel_from(r, 1.0f, g_zones);
}

}  // namespace

void RewardObject::update() {
  const WorldWalkSteady* const walk = world_walk_steady;
#if defined(__x86_64__)
  if (g_wide_steps) return walk ? reward_walk_step_wide(this, *walk) : reward_step_wide(this);
#endif
  if (walk) return reward_walk_step_narrow(this, *walk);
  reward_step_narrow(this);
}

void reward_repel_blockers(RewardObject* r, float factor) { repel_from(r, factor, g_zones); }

void RewardObject::on_contact(const Vec4* n) {
  const float s = v4_dot(velocity, *n);
  if (!(s < 0.0f)) return;
  const float k = rc::kContactFactor * s;
  velocity = Vec4{velocity.x - n->x * k, velocity.y - n->y * k, velocity.z - n->z * k, velocity.w - n->w * k};
}

void RewardObject::submit_shapes() { entity_submit_shapes(this); }

void RewardObject::emit_light() {
  if (blink_hidden) return;
  // The shared light hook of the batches does nothing here.
  entity_hook_noop();
}

void RewardObject::collect(Participant* p) {
  ParticipantServices& services = participant_services();
  ParticipantRecord* record = touches_blocker(p) ? nullptr : services.play_record(p->player_index);
  const RecordRefs refs = services.record_refs(record);
  if (record && refs.collected_count) {
    services.collected_credit(record, p->play_entry_index, value);
    services.script_list_call_number(rc::kScriptCallback, value);
    p->glow_level = rc::kPickupGlow;
    if (!services.alternate_set_flag()) {
      const int32_t c = *refs.collected_count;
      int32_t g = *refs.collect_milestone;
      const float height = p->position.z - position.z;
      char number[32];
      if (c < g) {
        format_number_grouped(number, sizeof number, int64_t(c));
        label_printf(&position, height, rc::kCountLabelSize, p->colour_number, rc::kCountFormat, number);
      } else {
        sound_trigger(rc::kMilestoneSound);
        format_number_grouped(number, sizeof number, int64_t(g));
        const char* text = get_message_text(rc::kMilestoneText);
        message_printf(&position, height, rc::kMilestoneDuration, p->colour_number, rc::kMilestoneFormat,
                       text ? text : "", number);
        if (g < rc::kMilestoneFloor) g = rc::kMilestoneFloor;
        g += g < rc::kMilestoneStepBound ? rc::kMilestoneStepLow : rc::kMilestoneStepHigh;
        *refs.collect_milestone = g;
      }
    }
    const double t = clock_seconds_since_start();
    if (t - reward_pickup_sound_time >= rc::kPickupSoundInterval) {
      sound_trigger_at(reward_pickup_toggle ? rc::kPickupSoundB : rc::kPickupSoundA, &position);
      reward_pickup_sound_time = t;
      reward_pickup_toggle = reward_pickup_toggle ? 0 : 1;
    }
  }
  velocity = Vec4{};
  world_services().entity_queue_removal(this);
}

namespace {

// The candidates side by side, one lane each: their places, radii and
// widened reaches as the search reads them. A collect runs the script, so
// the lanes are read again after one.
struct CandidateLanes {
  float x[rc::kMostCandidates] = {}, y[rc::kMostCandidates] = {}, z[rc::kMostCandidates] = {},
        w[rc::kMostCandidates] = {}, radius[rc::kMostCandidates] = {};
  uint32_t widened = 0;  // bit i: candidate i's reach doubles
  uint32_t present = 0;  // bit i: there is a candidate i
#if defined(__SSE2__)
  // The same as the search loads them, with each lane's reach factor (one
  // for a lane that does not widen: times one leaves a sum as it is): the
  // same for every reward until the lanes are read again.
  __m128 vx, vy, vz, vw, vradius, factor;
#endif
};
static_assert(rc::kMostCandidates == 4);

void lanes_read(CandidateLanes* l, Participant* const* candidates, int32_t count) {
  *l = CandidateLanes{};
  for (int32_t i = 0; i < count; ++i) {
    const Participant* q = candidates[i];
    l->x[i] = q->position.x;
    l->y[i] = q->position.y;
    l->z[i] = q->position.z;
    l->w[i] = q->position.w;
    l->radius[i] = q->radius;
    if (q->timers.slots[4] > 0.0f) l->widened |= 1u << i;
    l->present |= 1u << i;
  }
#if defined(__SSE2__)
  l->vx = _mm_loadu_ps(l->x);
  l->vy = _mm_loadu_ps(l->y);
  l->vz = _mm_loadu_ps(l->z);
  l->vw = _mm_loadu_ps(l->w);
  l->vradius = _mm_loadu_ps(l->radius);
  const __m128 wide = _mm_castsi128_ps(_mm_cmpeq_epi32(
      _mm_and_si128(_mm_set1_epi32(int32_t(l->widened)), _mm_setr_epi32(1, 2, 4, 8)), _mm_setr_epi32(1, 2, 4, 8)));
  l->factor = _mm_or_ps(_mm_and_ps(wide, _mm_set1_ps(rc::kReachFactor)), _mm_andnot_ps(wide, _mm_set1_ps(1.0f)));
#endif
}

// The lanes' squared reaches of a reward of one radius, kept: rewards of
// one look share a radius, so they are made again only when its bits
// change, and when the lanes are read again.
struct HeldReach {
  uint32_t radius_bits = 0;
#if defined(__SSE2__)
  __m128 reach2 = {};
#endif
};

[[gnu::always_inline]] inline void reach_make(HeldReach* h, const CandidateLanes& l, uint32_t radius_bits) {
  h->radius_bits = radius_bits;
#if defined(__SSE2__)
  float radius;
  std::memcpy(&radius, &radius_bits, sizeof radius);
  const __m128 reach =
      _mm_mul_ps(_mm_add_ps(_mm_add_ps(l.vradius, _mm_set1_ps(radius)), _mm_set1_ps(rc::kAttractMargin)), l.factor);
  h->reach2 = _mm_mul_ps(reach, reach);
#else
  (void)l;
#endif
}

// Bit i: candidate i reaches the reward; d2[i] its squared distance. Each
// lane with the one-by-one search's operations in its order.
[[gnu::always_inline]] inline uint32_t lanes_reaching(const CandidateLanes& l, HeldReach& held, const RewardObject* r,
                                                      float d2[4]) {
#if defined(__SSE2__)
  uint32_t radius_bits;
  std::memcpy(&radius_bits, &r->radius, sizeof radius_bits);
  if (radius_bits != held.radius_bits) reach_make(&held, l, radius_bits);
  const __m128 at = _mm_loadu_ps(&r->position.x);
  const __m128 dx = _mm_sub_ps(l.vx, _mm_shuffle_ps(at, at, _MM_SHUFFLE(0, 0, 0, 0)));
  const __m128 dy = _mm_sub_ps(l.vy, _mm_shuffle_ps(at, at, _MM_SHUFFLE(1, 1, 1, 1)));
  const __m128 dz = _mm_sub_ps(l.vz, _mm_shuffle_ps(at, at, _MM_SHUFFLE(2, 2, 2, 2)));
  const __m128 dw = _mm_sub_ps(l.vw, _mm_shuffle_ps(at, at, _MM_SHUFFLE(3, 3, 3, 3)));
  const __m128 q = _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz)),
                              _mm_mul_ps(dw, dw));
  const uint32_t bits = uint32_t(_mm_movemask_ps(_mm_cmplt_ps(q, held.reach2))) & l.present;
  if (bits) _mm_storeu_ps(d2, q);
  return bits;
#else
  (void)held;
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) {
    const float dx = l.x[i] - r->position.x, dy = l.y[i] - r->position.y, dz = l.z[i] - r->position.z,
                dw = l.w[i] - r->position.w;
    d2[i] = dx * dx + dy * dy + dz * dz + dw * dw;
    float reach = l.radius[i] + r->radius + rc::kAttractMargin;
    if (l.widened & (1u << i)) reach *= rc::kReachFactor;
    if (d2[i] < reach * reach) bits |= 1u << i;
  }
  return bits & l.present;
#endif
}

// The step's body, built twice as the reward's step is (each build with its
// own walk, hence the parameter).
template <bool kWide>
[[gnu::always_inline]] inline void attract_step() {
  Participant* candidates[rc::kMostCandidates];
  int32_t count = 0;
  const OwningObjectList& targets = target_list();
  for (ObjectListNode* node = targets.next; node->owner; node = node->next) {
    auto* p = static_cast<Participant*>(node->owner);
    if ((p->flags & kObjectQueued) || !object_is_local(&p->shared)) continue;
    if (touches_blocker(p)) continue;
    if (count == rc::kMostCandidates) break;
    candidates[count++] = p;
  }
  CandidateLanes lanes;
  lanes_read(&lanes, candidates, count);
  // The search's copy, which nothing else can reach: it may stay in registers.
  CandidateLanes held = lanes;
  HeldReach reach;
  reach_make(&reach, held, 0);
  // The walk reads each reward's position, radius, flags and claim: the
  // rewards sixteen ahead are asked for, as the list's order is not the memory's.
  RewardWalkOrder& order = reward_walk_order();
  static_assert(16 <= RewardWalkOrder::kAheadSlots);
  // An empty slot ahead asks for lines near address nought instead of being
  // tested for, which a prefetch may do: empty slots are few. Any reward
  // tells where the lines lie in one; with none listed, no slot is filled.
  const WorldObject* const any = reward_list().next->owner;
  const auto field_at = [any](const void* field) {
    return std::uintptr_t(static_cast<const char*>(field) - reinterpret_cast<const char*>(any));
  };
  const std::uintptr_t place_at = any ? field_at(&any->position) : 0;
  const std::uintptr_t flags_at = any ? field_at(&any->flags) : 0;
  const std::uintptr_t claim_at = any ? field_at(&any->owner_link) : 0;
  const auto ahead = [&](std::size_t slot) __attribute__((always_inline)) {
    const auto far = reinterpret_cast<std::uintptr_t>(order.member_near(slot + 16));
    __builtin_prefetch(reinterpret_cast<const void*>(far + place_at));
    __builtin_prefetch(reinterpret_cast<const void*>(far + flags_at));
    __builtin_prefetch(reinterpret_cast<const void*>(far + claim_at));
  };
  order.walk(
      [&](RewardObject* r) {
        if (r->flags & kObjectQueued) return;
        Participant* chosen = nullptr;
        if (r->owner_link && r->owner_link->type_number == 1) {
          // The claim stands, and is not written again.
          chosen = static_cast<Participant*>(r->owner_link);
        } else {
          // A claim on anything but a participant is dropped; most rewards
          // have none, and their claim's line is left clean.
          if (r->owner_link) r->owner_link = nullptr;
          // The nearest candidate within its reach, the first of equals.
          float d2[4];
          uint32_t reaching = lanes_reaching(held, reach, r, d2);
          if (!reaching) return;
          int32_t best = __builtin_ctz(reaching);
          for (reaching &= reaching - 1; reaching; reaching &= reaching - 1) {
            const int32_t i = __builtin_ctz(reaching);
            if (d2[i] < d2[best]) best = i;
          }
          chosen = candidates[best];
          r->owner_link = chosen;
        }
        const Vec4 d = v4_sub(chosen->position, r->position);
        const float d2 = length_squared(d);
        const float touch = chosen->radius + r->radius;
        if (d2 < touch * touch) {
          r->collect(chosen);
          lanes_read(&lanes, candidates, count);
          held = lanes;
          reach_make(&reach, held, reach.radius_bits);
          return;
        }
        // A sum of squares is never below nought, where std::sqrt would set
        // errno: the instruction alone gives its root.
#if defined(__SSE2__)
        const float dist = _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(d2)));
#else
        const float dist = std::sqrt(d2);
#endif
        const Vec4 u{d.x / dist, d.y / dist, d.z / dist, d.w / dist};
        r->velocity = Vec4{r->velocity.x * rc::kKeep + u.x * rc::kPull, r->velocity.y * rc::kKeep + u.y * rc::kPull,
                           r->velocity.z * rc::kKeep + u.z * rc::kPull, r->velocity.w * rc::kKeep + u.w * rc::kPull};
      },
      ahead);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void attract_step_wide() { attract_step<true>(); }
#endif
void attract_step_narrow() { attract_step<false>(); }

}  // namespace

void rewards_attract_step() {
#if defined(__x86_64__)
  if (g_wide_steps) return attract_step_wide();
#endif
  attract_step_narrow();
}

}  // namespace vantor
