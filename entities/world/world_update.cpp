#include "entities/world/world_update.h"

#include <xmmintrin.h>

#include <atomic>
#include <cmath>

#include "core/bases/shaped_kind.h"
#include "entities/participants/participant.h"
#include "entities/participants/participant_defeat.h"
#include "entities/world/constants.h"
#include "entities/world/field_settle.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_matrix.h"
#include "entities/world_services.h"
#include "platform/maths/strip.h"
#include "render/resources/drawables.h"
#include "render/resources/shape_instance.h"

namespace vantor {

namespace wc = world_constants;

namespace {

// Most objects have no spinning part: the update asks parts_may_spin first
// and their parts are not read at all.
[[gnu::noinline]] void spin_parts(WorldObject* object, float dt) {
  uint8_t spins = 0;
  for (ObjectPart& part : object->primary_parts) {
    if (!part.spinning) continue;
    spins = 1;
    float angle = std::fma(part.spin_rate, dt, part.spin_angle);
    // Past either end the angle comes back as a positive one.
    if (std::fabs(angle) > wc::kSpinWrap) angle = std::fabs(angle) - wc::kSpinWrap;
    part.spin_angle = angle;
    rotation_from_axis_angle(&part.spin_matrix, &part.spin_axis, angle);
  }
  object->parts_may_spin = spins;
}

void spawn_fade_step(WorldObject* object, float dt) {
  object->spawn_time += dt;
  const float f = object->spawn_time / object->spawn_duration;
  if (f - 1.0f >= 0.0f) object->spawn_fraction = wc::kSpawnFractionHigh;
  else if (f <= 0.0f) object->spawn_fraction = wc::kSpawnFractionLow;
  else object->spawn_fraction = f;
  if (object->spawn_time < object->spawn_duration) return;
  object->spawn_time = object->spawn_duration;
  object->flags &= ~kSpawning;
  // Unlike the parameter step, the record's own alpha comes back too.
  if (const auto* record = static_cast<const KindParamRecord*>(data_handle_resolve(object->kind_params)))
    for (int i = 0; i < 4; ++i) object->colour_b[i] = record->colour_b[i];
  object->on_spawn_complete();
}

void apply_colour_mode(WorldObject* object) {
  // Modes 1 and 2 only, told apart after one test: most objects have none.
  const uint32_t mode = uint32_t(object->colour_mode) - 1u;
  if (mode > 1u) return;
  const float grey = mode == 0 ? wc::kColourModeGrey1 : wc::kColourModeGrey2;
  for (int i = 0; i < 4; ++i)
    object->colour[i] = object->colour_b[i] = object->colour_c[i] = object->colour_d[i] = grey;
}

// kAsked: the walk asked every answer before its first object.
template <bool kAsked>
[[gnu::always_inline]] inline uint32_t mode_word(WorldServices& services, WorldWalkAnswers& answers) {
  if (!kAsked && !answers.mode_known) {
    answers.mode = services.game_mode_word();
    answers.mode_known = true;
  }
  return answers.mode;
}

template <bool kAsked>
[[gnu::always_inline]] inline ShapedKind* field_shape(WorldServices& services, WorldWalkAnswers& answers) {
  if (!kAsked && !answers.field_known) {
    answers.field = services.play_field_shape();
    answers.field_bounded = answers.field && answers.field->flag_query();
    answers.field_known = true;
  }
  return answers.field;
}

// The four components at once, each with the steps it takes alone, and the
// position stored whole: the settle and the frame read it whole.
// kOpen: the walk found the mode is not 2. dt4: the step length in every
// lane, made once by a walk.
template <bool kAsked, bool kOpen>
[[gnu::always_inline]] inline void move(WorldObject* object, __m128 dt4, WorldServices& services,
                                        WorldWalkAnswers& answers) {
  const bool scaled = !(object->flags & (kObjectParticipant | kObjectFreeMotion));
  const bool mode2 = !kOpen && scaled && mode_word<kAsked>(services, answers) == 2;
  __m128 d = _mm_mul_ps(_mm_loadu_ps(&object->velocity.x), dt4);
  if (scaled) d = _mm_mul_ps(d, _mm_set1_ps(world_time_scale));
  if (mode2) d = _mm_mul_ps(d, _mm_set1_ps(wc::kMode2MotionFactor));
  _mm_storeu_ps(&object->position.x, _mm_add_ps(_mm_loadu_ps(&object->position.x), d));
}

// Participant-style objects hand armed obstacles to the participant code.
class ObstacleContactReaction : public ObstacleVisitor {
 public:
  ObstacleContactReaction(WorldObject* object, const Vec4* contact) : object_(object), contact_(contact) {}
  void contact(ScriptProp* obstacle, uint8_t armed) override {
    if ((object_->flags & kObjectParticipant) && armed) participant_hazard_contact(object_, contact_, obstacle);
    else object_->on_contact(contact_);
  }

 private:
  WorldObject* object_;
  const Vec4* contact_;
};

// The target list's head, found once: every touching object walks it each
// step.
const OwningObjectList& g_touch_targets = target_list();

// One target met as the plain walk meets it: true where it was touched.
[[gnu::always_inline]] inline bool touch_one(WorldObject* t, WorldObject* toucher, __m128 at, float radius) {
  if (t->flags & kObjectQueued) return false;
  // The four differences and squares lane by lane, summed x, y, z, w in
  // that order as one at a time.
  const __m128 d = _mm_sub_ps(_mm_loadu_ps(&t->position.x), at);
  const __m128 sq = _mm_mul_ps(d, d);
  __m128 sum = _mm_add_ss(sq, _mm_shuffle_ps(sq, sq, 1));
  sum = _mm_add_ss(sum, _mm_movehl_ps(sq, sq));
  sum = _mm_add_ss(sum, _mm_shuffle_ps(sq, sq, 3));
  const float d2 = _mm_cvtss_f32(sum);
  const float r = radius + t->radius;
  if (!(r * r >= d2)) return false;
  t->on_touched(toucher);
  return true;
}

// True where some target was touched.
[[gnu::always_inline]] inline bool touch_targets(WorldObject* object, WorldServices& services) {
  WorldObject* toucher = object;
  if (object->type_number == 59 && services.null_toucher_flag()) toucher = nullptr;
  // The object's position and radius are read again only after a touch: a
  // target's reaction is the one thing here that may move or resize it.
  __m128 at = _mm_loadu_ps(&object->position.x);
  float radius = object->radius;
  bool touched = false;
  const ObjectListNode* node = g_touch_targets.next;
  for (;;) {
    // Four targets measured at once, the sums in each lane in the order of
    // one at a time. Four none of which is within reach are passed over:
    // none would be touched, queued or not. Otherwise the four are met one
    // at a time as the plain walk meets them.
    const ObjectListNode* const n1 = node->next;
    if (!node->owner || !n1->owner) break;
    const ObjectListNode* const n2 = n1->next;
    if (!n2->owner) break;
    const ObjectListNode* const n3 = n2->next;
    if (!n3->owner) break;
    const WorldObject* const t0 = node->owner;
    const WorldObject* const t1 = n1->owner;
    const WorldObject* const t2 = n2->owner;
    const WorldObject* const t3 = n3->owner;
    __m128 q0 = _mm_sub_ps(_mm_loadu_ps(&t0->position.x), at);
    __m128 q1 = _mm_sub_ps(_mm_loadu_ps(&t1->position.x), at);
    __m128 q2 = _mm_sub_ps(_mm_loadu_ps(&t2->position.x), at);
    __m128 q3 = _mm_sub_ps(_mm_loadu_ps(&t3->position.x), at);
    q0 = _mm_mul_ps(q0, q0);
    q1 = _mm_mul_ps(q1, q1);
    q2 = _mm_mul_ps(q2, q2);
    q3 = _mm_mul_ps(q3, q3);
    _MM_TRANSPOSE4_PS(q0, q1, q2, q3);
    const __m128 d2 = _mm_add_ps(_mm_add_ps(_mm_add_ps(q0, q1), q2), q3);
    const __m128 r =
        _mm_add_ps(_mm_set1_ps(radius), _mm_setr_ps(t0->radius, t1->radius, t2->radius, t3->radius));
    if (!_mm_movemask_ps(_mm_cmpge_ps(_mm_mul_ps(r, r), d2))) {
      node = n3->next;
      continue;
    }
    for (int k = 0; k < 4 && node->owner; ++k, node = node->next) {
      if (touch_one(node->owner, toucher, at, radius)) {
        touched = true;
        at = _mm_loadu_ps(&object->position.x);
        radius = object->radius;
      }
    }
  }
  for (; node->owner; node = node->next) {
    if (touch_one(node->owner, toucher, at, radius)) {
      touched = true;
      at = _mm_loadu_ps(&object->position.x);
      radius = object->radius;
    }
  }
  return touched;
}

}  // namespace

void object_place_drawables(WorldObject* object, uint8_t anchor_switch) {
  // The frame is only for the parts.
  if (object->drawable_parts.empty()) return;
  const Vec4& d = object->direction;
  const Vec4& n = object->surface_normal;
  Vec4 side{d.y * n.z - d.z * n.y, d.z * n.x - d.x * n.z, d.x * n.y - d.y * n.x, 0.0f};
  const float len = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z + side.w * side.w);
  if (len > wc::kPartFrameLength) {
    side.x /= len;
    side.y /= len;
    side.z /= len;
    side.w /= len;
  }
  Mat44 frame;
  const Vec4* rows[3] = {&d, &side, &n};
  for (int r = 0; r < 3; ++r) {
    frame.m[r][0] = rows[r]->x;
    frame.m[r][1] = rows[r]->y;
    frame.m[r][2] = rows[r]->z;
    frame.m[r][3] = rows[r]->w;
  }
  frame.m[3][3] = 1.0f;
  const Vec4& p = object->position;
  // A kind's operation may drop parts: the count is read on every pass.
  for (size_t i = 0; i < object->drawable_parts.size(); ++i) {
    RenderObject* part = object->drawable_parts[i];
    if (anchor_switch == 0) {
      float o[3] = {0.0f, 0.0f, 0.0f};
      if (const PartDescription* r = drawable_part_get(part))
        for (int k = 0; k < 3; ++k) o[k] = r->offset[k];
      frame.m[3][0] = p.x + o[0] * d.x + o[1] * side.x + o[2] * n.x;
      frame.m[3][1] = p.y + o[0] * d.y + o[1] * side.y + o[2] * n.y;
      frame.m[3][2] = p.z + o[0] * d.z + o[1] * side.z + o[2] * n.z;
    } else {
      frame.m[3][0] = p.x + wc::kDrawableAnchor * d.x;
      frame.m[3][1] = p.y + wc::kDrawableAnchor * d.y;
      frame.m[3][2] = p.z + wc::kDrawableAnchor * d.z;
    }
    drawable_set_matrix(part, &frame);
    if (anchor_switch != 0) {
      const float size[4] = {wc::kDrawableSizeXY * object->scale_x, wc::kDrawableSizeXY * object->scale_y,
                             wc::kDrawableSizeZ * object->scale_z, 1.0f};
      drawable_set_scale(part, size);
    }
  }
}

namespace {

// A table operation's slot read with the compiler's way to read it: the
// call through it leaves out the compiler's guess at the base's body,
// tested first, and the slot tells the base's body apart. Without that
// way, the plain call, and no body is told for the base's.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#endif
template <class>
struct SlotCall;
template <class R, class... A>
struct SlotCall<R (WorldObject::*)(A...)> {
  using Fn = R (*)(WorldObject*, A...);
};

template <auto kOp, class... A>
[[gnu::always_inline]] inline auto call_slot(WorldObject* object, A... args) {
#if defined(__GNUC__) && !defined(__clang__)
  return reinterpret_cast<typename SlotCall<decltype(kOp)>::Fn>(object->*kOp)(object, args...);
#else
  return (object->*kOp)(args...);
#endif
}

template <auto kOp>
[[gnu::always_inline]] inline bool base_body(WorldObject* object) {
#if defined(__GNUC__) && !defined(__clang__)
  using Fn = typename SlotCall<decltype(kOp)>::Fn;
  return reinterpret_cast<Fn>(object->*kOp) == reinterpret_cast<Fn>(kOp);
#else
  (void)object;
  return false;
#endif
}

// Which of the step's operations the kind gives a body of its own.
uint8_t kind_steps_of(WorldObject* object) {
  return (base_body<&WorldObject::post_update>(object) ? 0 : kOwnPostUpdate) |
         (base_body<&WorldObject::compute_matrix>(object) ? 0 : kOwnFrame) |
         (base_body<&WorldObject::transform_changed>(object) ? 0 : kOwnTransformChanged);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Whether the object's compute_matrix is the base one, as its first step
// learnt it.
[[gnu::always_inline]] inline bool keeps_standard_frame(const WorldObject* object) {
  return !(object->kind_steps & kOwnFrame);
}

// The standard frame just after this step's settle on `settled`: the kept
// answer is for that field, this position and hint, so where the frame's
// field is the same one it holds without comparing them.
[[gnu::always_inline]] inline void object_world_matrix_after_settle(Mat44* result, WorldObject* object,
                                                                    const ShapedKind* settled) {
  const ShapedKind* field = play_field_shape.get();
  if (field == settled && static_cast<const ShapeVectorSource*>(field) == g_play_field_shape)
    orientation_frame_from_normal(result, &object->position, &object->direction, &object->field_normal);
  else
    object_world_matrix_build_in_line(result, object);
}

// The kind's own step, called through its table slot: nearly every kind has
// its own.
[[gnu::always_inline]] inline void kind_update(WorldObject* object) { call_slot<&WorldObject::update>(object); }

// A kind's own frame, built in place.
[[gnu::always_inline]] inline void object_kind_frame(WorldObject* object) {
  if (const Mat44* built = call_slot<&WorldObject::compute_matrix>(object, &object->local_matrix);
      built != &object->local_matrix)
    object->local_matrix = *built;
}

// The colour mode, at the first step after the kind's operations are
// learnt: out of line, as most objects have no mode and the rest of their
// steps have learnt.
[[gnu::noinline]] void step_extras_start(WorldObject* object) {
  if (object->kind_steps == kKindStepsUnlearnt) object->kind_steps = kind_steps_of(object);
  apply_colour_mode(object);
}

// What hangs on the new frame, out of line: most objects have none of it
// and pay one test. Then whether the object still has any of it, or a
// colour mode.
[[gnu::noinline]] void frame_hangers(WorldObject* object) {
  if (object->attachment) {
    Mat44 copy = object->local_matrix;
    strip_record(object->attachment, &copy);
  }
  for (ShapeInstance* entry : object->render_entries)
    if (entry) entry->second_matrix = object->local_matrix;
  if (!object->drawable_parts.empty()) object_place_drawables(object, wc::kDrawableAnchorSwitch);
  object->step_extras_maybe = uint32_t(object->colour_mode) - 1u <= 1u || object->attachment ||
                              !object->render_entries.empty() || !object->drawable_parts.empty();
}

// The step's body, in line in the world's walk too: there every object of
// every step would pay a call with its saves and restores. The helpers it
// calls for most objects are in line for the same reason: in a body this
// large the compiler would leave them out.
// kOpen (asked only): the walk found a field without a boundary, the one the
// frame reads, and a mode other than 2; its objects need not test for them.
template <bool kAsked, bool kOpen = false>
[[gnu::always_inline]] inline void object_update(WorldObject* object, float dt, __m128 dt4, WorldServices& services,
                                                 WorldWalkAnswers& answers) {
  if (object->parts_may_spin) spin_parts(object, dt);
  const bool spawning = (object->flags & kSpawning) != 0;
  if (spawning) spawn_fade_step(object, dt);
  if (object->step_extras_maybe) step_extras_start(object);
  // An object whose fade ended just now already takes part.
  if (!(object->flags & kSpawning)) {
    kind_update(object);
    move<kAsked, kOpen>(object, dt4, services, answers);
    if (object->flags & kObjectAfterMove) object->update_after_move();
  }
  if (object->kind_steps & kOwnPostUpdate) call_slot<&WorldObject::post_update>(object);
  ShapedKind* field = field_shape<kAsked>(services, answers);
  if (kOpen && !field) __builtin_unreachable();
  if (field) object_field_settle_in_line(object, field);
  // The settle leaves its answer kept for this field, position and hint
  // either way. Until a contact or a touch, which may move the object, the
  // frame needs to know no more than that the field is the one it asks.
  bool settled_here = field != nullptr;
  object->previous_position = object->position;
  // One contact vector for every test. A closed field keeps nothing in
  // and writes nothing: it is not asked. In the open walk the obstacles
  // alone may write it, and it is made where they are asked: most objects
  // are not.
  Vec4 contact{};
  if (!kOpen && answers.field_bounded &&
      ((object->flags & kObjectFreeMotion) || !(object->flags & kObjectNoFieldContact))) {
    settled_here = false;
    if (field->keep_disc_inside(&object->position, &contact, &object->surface_index, object->radius))
      object->on_contact(&contact);
  }
  if (!(object->flags & (kObjectNoFieldContact | kObjectNoObstacleTest)) &&
      (kAsked ? answers.obstacles.maybe() : services.obstacles_maybe())) {
    settled_here = false;
    Vec4 open_contact{};
    Vec4* const at = kOpen ? &open_contact : &contact;
    ObstacleContactReaction reaction(object, at);
    services.obstacle_contacts(&object->position, at, object->radius, reaction);
  }
  if (!spawning && (object->flags & (kObjectTouchA | kObjectNoTouch | kObjectTouchB)) == (kObjectTouchA | kObjectTouchB) &&
      touch_targets(object, services))
    settled_here = false;
  // Built in place: every kind's frame writes all sixteen entries and reads
  // nothing of the matrix it replaces, so no zeroed copy is needed between.
  // Most kinds keep the standard frame: theirs is built here in line. In the
  // open walk an object neither contact nor touch moved is told first: its
  // way there then needs no test of its own.
  if (kOpen && settled_here) {
    if (keeps_standard_frame(object))
      orientation_frame_from_normal(&object->local_matrix, &object->position, &object->direction,
                                    &object->field_normal);
    else
      object_kind_frame(object);
  } else if (keeps_standard_frame(object)) {
    if (kAsked) {
      // The walk found whether the frame's field is the settle's.
      if (settled_here && (kOpen || answers.frame_field_settled))
        orientation_frame_from_normal(&object->local_matrix, &object->position, &object->direction,
                                      &object->field_normal);
      else
        object_world_matrix_build_in_line(&object->local_matrix, object);
    } else if (settled_here) {
      object_world_matrix_after_settle(&object->local_matrix, object, field);
    } else {
      object_world_matrix_build_in_line(&object->local_matrix, object);
    }
  } else {
    object_kind_frame(object);
  }
  if (object->kind_steps & kOwnTransformChanged) call_slot<&WorldObject::transform_changed>(object);
  if (object->step_extras_maybe) frame_hangers(object);
}

}  // namespace

// One object's own answers, asked where the walk's first object asks them.
void world_object_update(WorldObject* object, float dt) {
  WorldWalkAnswers answers;
  answers.services = &world_services();
  object_update<false>(object, dt, _mm_set1_ps(dt), *answers.services, answers);
}

void world_object_update(WorldObject* object, float dt, WorldWalkAnswers& answers) {
  if (!answers.services) answers.services = &world_services();
  object_update<false>(object, dt, _mm_set1_ps(dt), *answers.services, answers);
}

const WorldWalkSteady* world_walk_steady = nullptr;

uint64_t world_walk_serial_next() {
  // One count for every thread: a set made on one thread is never taken for
  // another's. From 1, so never the kinds' "none yet".
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace {

// The open walk out of line, with answers of its own: in the caller's body
// the compiler kept the walk's values on the stack and read them again for
// every object. The other walk, taken out so too, lost time. Built twice
// (kWide), each build with a walk of its own in line.
template <bool kWide>
[[gnu::always_inline]] inline void walk_open_in_line(WorldWalkOrder& order, float dt, WorldServices& services,
                                                    const WorldWalkAnswers& asked) {
  // No object writes them: a copy whose address goes nowhere stays in
  // registers.
  WorldWalkAnswers answers = asked;
  const __m128 dt4 = _mm_set1_ps(dt);
  order.walk<true>(
      [dt, dt4, &services, &answers](WorldObject* o) __attribute__((always_inline)) {
        if (o->flags & (kObjectQueued | kObjectParticipant)) return;
        object_update<true, true>(o, dt, dt4, services, answers);
      },
      [&order](std::size_t slot) __attribute__((always_inline)) { world_walk_order_ahead(order, slot); });
}

[[gnu::noinline]] void walk_open(WorldWalkOrder& order, float dt, WorldServices& services,
                                 const WorldWalkAnswers& asked) {
  walk_open_in_line<false>(order, dt, services, asked);
}

}  // namespace

void world_objects_update(float dt) {
  WorldWalkOrder& order = world_walk_order();
  WorldWalkAnswers answers;
  // Asking for the services has no effects and nothing runs before the
  // first object would ask: asked here, no object tests for them.
  WorldServices& services = world_services();
  answers.services = &services;
  // The step length, the field and the mode are asked the same way: no
  // object tests for them either.
  const WorldWalkSteady steady{&services, services.step_length(), services.play_field_shape()};
  answers.field = steady.field;
  answers.field_bounded = answers.field && answers.field->flag_query();
  answers.field_known = true;
  answers.mode = services.game_mode_word();
  answers.mode_known = true;
  answers.obstacles = services.obstacle_ring();
  const ShapedKind* const frame_field = play_field_shape.get();
  answers.frame_field_settled = frame_field == answers.field &&
                                static_cast<const ShapeVectorSource*>(frame_field) == g_play_field_shape;
  const WorldWalkSteady* const outer = world_walk_steady;
  world_walk_steady = &steady;
  // Nothing in the walk changes its answers: the usual ones are taken as
  // given by a walk of its own.
  if (answers.field && !answers.field_bounded && answers.frame_field_settled && answers.mode != 2)
#if defined(__x86_64__)
    walks_wide ? walk_wide<&walk_open_in_line<true>>(order, dt, services, answers)
               : walk_open(order, dt, services, answers);
#else
    walk_open(order, dt, services, answers);
#endif
  else
    order.walk(
        [dt, dt4 = _mm_set1_ps(dt), &services, &answers](WorldObject* o) {
          if (o->flags & (kObjectQueued | kObjectParticipant)) return;
          object_update<true>(o, dt, dt4, services, answers);
        },
        [&order](std::size_t slot) __attribute__((always_inline)) { world_walk_order_ahead(order, slot); });
  world_walk_steady = outer;
}

}  // namespace vantor
