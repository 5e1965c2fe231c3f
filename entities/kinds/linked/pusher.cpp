#include "entities/kinds/linked/pusher.h"

#include <cmath>
#include <cstddef>
#include <new>

#include "entities/entity/constants.h"
#include "entities/entity/grid_members.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/rewards/entity_rewards.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

namespace {

float signed_draw() { return std::fma(float(mt19937_next(&game_random())), kc::kSignedDraw, -1.0f); }

void drifter_setup(Entity* e) {
  e->flags |= kc::kDrifterFlags;
  e->scale_x = e->scale_y = e->scale_z = kc::kDrifterScale;
}

}  // namespace

uint32_t segment_closest_point_within(const Vec4* p, const Vec4* a, const Vec4* b, Vec4* c, float r) {
  const Vec4 ab = v4_sub(*b, *a);
  const float t = v4_dot(v4_sub(*p, *a), ab);
  const float m = v4_dot(ab, ab);
  if (t <= 0.0f) *c = *a;
  else if (m <= t) *c = *b;
  else *c = v4_add(*a, v4_mul(ab, t / m));
  const Vec4 d = v4_sub(*p, *c);
  return v4_dot(d, d) <= r * r ? 1u : 0u;
}

EntityKind17::EntityKind17(const Vec4* at) : Entity(at, kc::kPusherType, kc::kPusherDataName) {
  radius = kc::kDrifterRadius;
  drifter_setup(this);
  const float c[4] = {kc::kPusherLevel, 1.0f, kc::kPusherLevel, 1.0f};
  colour_set(colour, c);
  outline_points = kc::kPusherOutline;
  outline_point_count = kc::kPusherOutlinePoints;
  direction = kind_turned(this, direction, kc::kPusherTurn * signed_draw());
  entity_mark_active(this);
  entity_apply_kind_params(this);
}

EntityKind17* entity_kind17_setup(void* storage, const Vec4* position) { return new (storage) EntityKind17(position); }

void EntityKind17::update() {
  const float g = kind17_glow;
  const float c[4] = {g + kc::kPusherLevel, g + 1.0f, g + kc::kPusherLevel, 1.0f};
  colour_set(colour, c);
  kind17_glow *= kc::kPusherGlowDecay;
  velocity = v4_mul(velocity, kc::kDrifterDamping);
  separate(radius, kc::kPusherStrength);
}

void EntityKind17::separate(float s, float k) {
  if (!entity_grid) return;
  constexpr std::ptrdiff_t kAhead = 6;
  kind_grid_square(position, s, [&](int32_t row, int32_t column) {
    // Only motion changes below: the cell's members stay as they are.
    const GridCellMembers members = entity_grid_cell_members(row * 32 + column);
    // The members' objects lie all over memory: ask for those a few ahead.
    const auto ask = [](const GridMember* a) __attribute__((always_inline)) {
      if (a->owner) {
        __builtin_prefetch(&a->owner->position);
        __builtin_prefetch(&a->owner->radius);
      }
    };
    const auto push = [&](const GridMember* m) __attribute__((always_inline)) {
      if (!m->owner) return;
      auto* o = static_cast<Entity*>(m->owner);
      if (o == this) return;
      Vec4 d = v4_sub(o->position, position);
      const float q = v4_dot(d, d);
      const float r = o->radius + radius;
      if (!(q < r * r)) return;
      if (q >= kc::kPusherLevel) {
        const float len = vec4_normalize(&d);
        o->velocity = v4_add(o->velocity, v4_mul(d, (r - len) * k * kc::kPusherGain));
      } else {
        Vec4 kick;
        random_vector(&kick, &game_random(), 1.0f);
        velocity = v4_add(velocity, kick);
        random_vector(&kick, &game_random(), 1.0f);
        o->velocity = v4_add(o->velocity, kick);
      }
    };
    for (const GridMember* a = members.begin; a != members.end && a - members.begin < kAhead; ++a) ask(a);
    // Asking for the member kAhead on while there is one, then the last few
    // without asking: no test of the end for each ask.
    const GridMember* m = members.begin;
    for (; members.end - m > kAhead; ++m) {
      ask(m + kAhead);
      push(m);
    }
    for (; m != members.end; ++m) push(m);
  });
}

void EntityKind17::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind17::kill(const HitRecord* r) {
  bool dies = true;
  if (r->source && r->source->type_number == kc::kShotType) {
    const auto* shot = dynamic_cast<const LargeWorldObject*>(r->source);
    const Vec4 start = shot ? shot->last_position : r->source->position;
    const Vec4 end = v4_add(start, v4_mul(r->source->velocity, kind_step()));
    Vec4 q{};
    const bool met = segment_closest_point_within(&position, &start, &end, &q, r->source->radius + radius) != 0;
    const Vec4 to = v4_sub(q, position);
    dies = met && vec_angle_between(&to, &direction) <= kc::kPusherFrontAngle;
  }
  if (!dies) {
    kind17_glow = 1.0f;
    radius += 1.0f;
    scale_x = scale_y = scale_z = kc::kPusherGrowScale * radius;
    return;
  }
  if (flags & kObjectQueued) return;
  WorldServices& services = world_services();
  services.kill_record_stats(r, this);
  entity_reward_by_type(r, this);
  services.entity_queue_removal(this);
  sound_trigger_at(entity_constants::kKillSound, &position);
}

EntityKind18::EntityKind18(const Vec4* at) : Entity(at, kc::kShooterType, kc::kShooterDataName) {
  radius = kc::kDrifterRadius;
  drifter_setup(this);
  kind18_fire_timer =
      std::fma(float(mt19937_next(&game_random())) * kc::kUnitDraw, kc::kShooterTimerSpread, kc::kShooterTimerBase);
  colour_set(colour, kc::kShooterColour);
  outline_points = kc::kShooterOutline;
  outline_point_count = kc::kShooterOutlinePoints;
  direction = kind_turned(this, direction, kc::kShooterTurn * signed_draw());
  entity_mark_active(this);
  entity_apply_kind_params(this);
}

EntityKind18* entity_kind18_setup(void* storage, const Vec4* position) { return new (storage) EntityKind18(position); }

void EntityKind18::update() {
  colour_set(colour, kc::kShooterColour);
  velocity = v4_mul(velocity, kc::kDrifterDamping);
  kind18_fire_timer += kind_step();
  if (kind18_fire_timer >= 1.0f) {
    kind18_fire_timer -= 1.0f;
    if (const WorldObject* t = target_find_nearest(this, true)) {
      const Vec4 none{};
      const Vec4 aim = v4_sub(t->position, position);
      if (void* storage = world_storage_take(sizeof(LargeWorldObject), std::nothrow)) {
        large_world_object_init(storage, &position, &none, &aim, kc::kShooterShotVariant, 0, kc::kShooterShotSpeed);
        sound_trigger_at(kc::kShooterFireSound, &position);
      }
    }
  }
  entity_grid_query_job(this, radius, 1.0f);
}

void EntityKind18::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void EntityKind18::on_spawn_complete() { kind_sound_at_position(this, kc::kShooterSound); }

}  // namespace vantor
