#include "entities/entity/fade_objects.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "entities/entity/constants.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/world/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/world_update.h"
#include "entities/world_services.h"
#include "platform/maths/cpu_lanes.h"

namespace vantor {

namespace ec = entity_constants;
namespace wc = world_constants;

OwningObjectList& fade_object_list() {
  static OwningObjectList list;
  return list;
}

FadeWalkOrder& fade_walk_order() {
  // Never destroyed: fade objects may still leave during the exit-time clears.
  static FadeWalkOrder& order = *new FadeWalkOrder;
  return order;
}

OwningObjectList& type14_list() {
  static OwningObjectList list;
  return list;
}

namespace {

void copy4(float* out, const float* in) {
  for (int i = 0; i < 4; ++i) out[i] = in[i];
}

Vec4 link_midpoint(const Vec4* a, const Vec4* b) {
  return Vec4{(a->x + b->x) * ec::kFadeMidpoint, (a->y + b->y) * ec::kFadeMidpoint, 0.0f, 0.0f};
}
// The temporary lives to the end of the constructor's initialiser.
const Vec4* address_of(const Vec4& v) { return &v; }

float fade_clamp(float f) {
  if (!(f > 0.0f)) return wc::kSpawnFractionLow;
  if (f - 1.0f >= 0.0f) return wc::kSpawnFractionHigh;
  return f;
}

// A fade object of the object, then its removal (made or not).
void fade_and_queue(WorldObject* o, const float tint[4], bool queue = true) {
  if (void* storage = world_storage_take(sizeof(FadeObject), std::nothrow)) fade_object_init(storage, o, tint);
  if (queue) world_services().entity_queue_removal(o);
}

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

namespace {

// The body of both constructors of a victim's fade object: with kLookLater
// the victim has a look (kObjectTouchB), bound with the fade's own parts.
template <bool kLookLater>
[[gnu::always_inline]] inline void fade_from_victim(FadeObject* o, WorldObject* victim, const float t[4]) {
  object_list_append(&fade_object_list(), &o->fade_node);
  fade_walk_order().add(o);
  copy4(o->tint, t);
  o->remaining_time = ec::kFadeTime;
  o->flags |= ec::kFadeFlags;
  o->direction = victim->direction;
  copy4(o->colour, victim->colour);
  copy4(o->base_colour, victim->colour);
  o->radius = 0.0f;
  o->source_type = victim->type_number;
  if (kLookLater) object_bind_definition_after(o, victim->definition_name);
  else if (victim->flags & kObjectTouchB) object_bind_definition(o, victim->definition_name);
  entity_apply_kind_params(o);
  o->scale_x = victim->scale_x;
  o->scale_y = victim->scale_y;
  o->scale_z = victim->scale_z;
  o->base_scale[0] = o->scale_x;
  o->base_scale[1] = o->scale_y;
  o->base_scale[2] = o->scale_z;
  copy4(o->base_colour_c, o->colour_c);
  copy4(o->base_colour_d, o->colour_d);
}

}  // namespace

FadeObject::FadeObject(WorldObject* victim, const float t[4])
    : WorldObject(&victim->position, ec::kFadeType, ec::kFadeDefinitionName) {
  fade_from_victim<false>(this, victim, t);
}

FadeObject::FadeObject(WorldObject* victim, const float t[4], LookLater)
    : WorldObject(&victim->position, ec::kFadeType, ec::kFadeDefinitionName, PartsLater{false}) {
  fade_from_victim<true>(this, victim, t);
}

FadeObject::FadeObject(const Vec4* a, const Vec4* b, const float c[4])
    : WorldObject(address_of(link_midpoint(a, b)), ec::kFadeType, ec::kFadeLinkDefinitionName) {
  object_list_append(&fade_object_list(), &fade_node);
  fade_walk_order().add(this);
  flags |= ec::kFadeFlags;
  copy4(colour, c);
  copy4(base_colour, c);
  radius = 0.0f;
  source_type = ec::kFadeType;
  remaining_time = 1.0f;
  entity_apply_kind_params(this);
}

FadeObject* fade_object_init(void* storage, WorldObject* victim, const float tint[4]) {
  if (victim->flags & kObjectTouchB) return new (storage) FadeObject(victim, tint, FadeObject::LookLater{});
  return new (storage) FadeObject(victim, tint);
}

FadeObject* fade_object_link_init(void* storage, const Vec4* a, const Vec4* b, const float colour[4]) {
  return new (storage) FadeObject(a, b, colour);
}

FadeObject::~FadeObject() {
  object_list_unlink(&fade_node);
  fade_walk_order().remove(this);
}

void FadeObject::update() { fade_object_update(this); }

void FadeObject::submit_shapes() { entity_submit_shapes(this); }

namespace {

// Whether the step runs its three-operand build with fused multiply-adds:
// asked once.
const bool g_wide_fade = cpu_has_avx2() && cpu_has_fma();

// The last time left a step worked out, with its fade and pulse factors;
// at first those of +0, no fade and a sine of 0.
struct FadeLook {
  uint32_t time_bits = 0;
  float fade = wc::kSpawnFractionLow, pulse = 1.0f;
};
thread_local FadeLook t_look;

// The look's scale and faded colours, the alphas kept.
[[gnu::always_inline]] inline void look_apply(FadeObject* o, const FadeLook& look) {
  const float fade = look.fade;
  const float k = look.pulse;
  o->scale_x = o->base_scale[0] * k;
  o->scale_y = o->base_scale[1] * k;
  o->scale_z = o->base_scale[2] * k;
#if defined(__SSE2__)
  const __m128 f = _mm_set1_ps(fade);
  // The lanes picked rather than masked: one blend in the wide build.
  const auto faded = [&](float* out, const float* base) __attribute__((always_inline)) {
    const __m128 b = _mm_loadu_ps(base);
    _mm_storeu_ps(out, __builtin_shufflevector(_mm_mul_ps(f, b), b, 0, 1, 2, 7));
  };
  faded(o->colour, o->base_colour);
  faded(o->colour_c, o->base_colour_c);
  faded(o->colour_d, o->base_colour_d);
#else
  for (int i = 0; i < 3; ++i) {
    o->colour[i] = fade * o->base_colour[i];
    o->colour_c[i] = fade * o->base_colour_c[i];
    o->colour_d[i] = fade * o->base_colour_d[i];
  }
  o->colour[3] = o->base_colour[3];
  o->colour_c[3] = o->base_colour_c[3];
  o->colour_d[3] = o->base_colour_d[3];
#endif
}

// The step's body, built twice: in the FMA build the fused multiply-add is
// one instruction rather than a call into the library, the same correctly
// rounded result. The colours go four lanes at a time, their alphas kept.
// In the world's walk the step length and the services are the walk's.
template <bool kInWalk>
[[gnu::always_inline]] inline void fade_step(FadeObject* o, const WorldWalkSteady* walk) {
  o->remaining_time = o->remaining_time - (kInWalk ? walk->step : world_services().step_length());
  if (!(o->remaining_time > 0.0f)) (kInWalk ? *walk->services : world_services()).entity_queue_removal(o);
  // The fade and the pulse depend on the time left alone, and a kill's
  // fade objects are made together: most share the last one's time.
  FadeLook& look = t_look;
  uint32_t time_bits;
  std::memcpy(&time_bits, &o->remaining_time, sizeof time_bits);
  if (look.time_bits != time_bits) {
    look.fade = fade_clamp(o->remaining_time * ec::kFadeRate);
    const float sine = float(std::sin(o->remaining_time * ec::kFadePulseRate));
    look.pulse = std::fma(sine, ec::kFadePulseDepth, 1.0f);
    look.time_bits = time_bits;
  }
  look_apply(o, look);
}

// The step of most fade objects in the walk: still there after it, at the
// time left the last one's step kept. It is the step above without its
// removal and without the new look, and calls nothing: no saves and
// restores. Where it does not hold nothing has been written and the whole
// step runs.
[[gnu::always_inline]] inline bool fade_step_kept(FadeObject* o, const WorldWalkSteady& walk) {
  const float left = o->remaining_time - walk.step;
  if (!(left > 0.0f)) return false;
  const FadeLook& look = t_look;
  uint32_t time_bits;
  std::memcpy(&time_bits, &left, sizeof time_bits);
  if (look.time_bits != time_bits) return false;
  o->remaining_time = left;
  look_apply(o, look);
  return true;
}

#if defined(__x86_64__)
[[gnu::target("avx2,fma")]] void fade_step_wide(FadeObject* o) { fade_step<false>(o, nullptr); }
[[gnu::target("avx2,fma"), gnu::noinline]] void fade_walk_step_whole_wide(FadeObject* o, const WorldWalkSteady& walk) {
  fade_step<true>(o, &walk);
}
[[gnu::target("avx2,fma")]] void fade_walk_step_wide(FadeObject* o, const WorldWalkSteady& walk) {
  if (!fade_step_kept(o, walk)) fade_walk_step_whole_wide(o, walk);
}
#endif
// Out of line, so the update is only the choice of build.
[[gnu::noinline]] void fade_step_narrow(FadeObject* o) { fade_step<false>(o, nullptr); }
[[gnu::noinline]] void fade_walk_step_narrow(FadeObject* o, const WorldWalkSteady& walk) {
  fade_step<true>(o, &walk);
}

}  // namespace

void fade_object_update(FadeObject* o) {
  const WorldWalkSteady* const walk = world_walk_steady;
#if defined(__x86_64__)
  if (g_wide_fade) return walk ? fade_walk_step_wide(o, *walk) : fade_step_wide(o);
#endif
  if (walk) return fade_walk_step_narrow(o, *walk);
  fade_step_narrow(o);
}

void kill_fade_objects(WorldObject* victim) {
  if (!victim) return;
  switch (victim->type_number) {
    case ec::kFadeRingType: {
      float t[4];
      for (int i = 0; i < 4; ++i) t[i] = victim->colour[i] * ec::kFadeTintFactor;
      fade_and_queue(victim, t);
      return;
    }
    case ec::kFadeHeadType:
    case ec::kFadeFollowerType: {
      WorldObject* head = victim->type_number == ec::kFadeHeadType ? victim : victim->owner_link;
      if (!head) return;
      fade_and_queue(head, kWhite);
      for (ObjectListNode* node = type14_list().next; node->owner; node = node->next)
        if (node->owner->owner_link == head) fade_and_queue(node->owner, node->owner->colour);
      return;
    }
    case ec::kFadeChildTypeA:
    case ec::kFadeChildTypeB: {
      WorldObject* owner = victim->owner_link;
      if (!owner) {
        fade_and_queue(victim, kWhite);
        return;
      }
      for (ObjectListNode* node = entity_list().next; node->owner; node = node->next) {
        WorldObject* o = node->owner;
        if (!(o->flags & kObjectQueued) && o->owner_link == owner) fade_and_queue(o, kWhite);
      }
      fade_and_queue(owner, kWhite);
      return;
    }
    case ec::kFadePairType: {
      fade_and_queue(victim, kWhite);
      const auto* member = dynamic_cast<EntityKind16*>(victim);
      EntityKind16* partner = member ? member->partner : nullptr;
      if (!partner) return;
      fade_and_queue(partner, kWhite);
      const float c[4] = {ec::kFadeLinkColour[0], ec::kFadeLinkColour[1], ec::kFadeLinkColour[2], 1.0f};
      if (void* storage = world_storage_take(sizeof(FadeObject), std::nothrow))
        fade_object_link_init(storage, &victim->position, &partner->position, c);
      return;
    }
    case ec::kFadeKeptType:
      fade_and_queue(victim, kWhite, false);
      return;
    default:
      fade_and_queue(victim, kWhite);
      return;
  }
}

void fade_object_list_clear() { owning_list_clear(&fade_object_list()); }
void type14_list_clear() { owning_list_clear(&type14_list()); }
void entity_list_clear() { owning_list_clear(&entity_list()); }

}  // namespace vantor
