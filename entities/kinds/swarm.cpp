/*
 * Runs a drifting carrier and the members sprung to it. Members raise the carrier's member_count
 * when built and lower it when destroyed, and the carrier reads that count to decide whether to
 * make another. The link runs one way, from member to carrier, and a member that finds it null
 * kills itself. Outlines are shared by all entities of a type and built by the first one
 * constructed.
 */
#include "entities/kinds/swarm.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

float swarm_member_outline[16][3] = {};
uint8_t swarm_member_outline_built = 0;
float swarm_carrier_outline[32][3] = {};
uint8_t swarm_carrier_outline_built = 0;

namespace {

// The offset laid into the surface plane of normal n.
Vec4 in_plane(const Vec4& v, const Vec4& n) { return v4_sub(v, v4_mul(n, v4_dot(v, n))); }

void set_size(SwarmMember* m, float s) {
  m->radius = s;
  m->scale_x = m->scale_y = m->scale_z = s;
}

SwarmMember* make_member(SwarmCarrier* carrier, const Vec4& offset) {
  const Vec4 at = v4_add(carrier->position, offset);
  return swarm_member_setup(world_storage_take(sizeof(SwarmMember)), &at, carrier);
}

}  // namespace

// The cosine plus one runs from 0 to 2, so the size stays between the base and the base plus twice
// the depth.
float swarm_member_size(float phase) {
  return std::fma(std::cos(phase * kc::kSwarmMemberPulseRate) + 1.0f, kc::kSwarmMemberPulseDepth,
                  kc::kSwarmMemberPulseBase);
}

SwarmMember::SwarmMember(const Vec4* at, SwarmCarrier* owner)
    : Entity(at, kc::kSwarmMemberType, kc::kSwarmMemberDataName) {
  flash = 0.0f;
  const float first[4] = {kc::kSwarmMemberRed, kc::kSwarmMemberGreen, 0.0f, 1.0f};
  colour_set(colour, first);
  flags |= kc::kSwarmMemberFlags;
  owner_link = owner;
  // A random start phase keeps the members from pulsing in unison.
  phase = random_float_upto(&game_random(), kc::kSwarmMemberPhaseRange);
  set_size(this, swarm_member_size(phase));
  hit_points = kc::kSwarmMemberHits;
  if (!swarm_member_outline_built) {
    // The shared outline has unit radius because each member's scale gives it its size.
    kind_circle_outline(swarm_member_outline, 8, kc::kSwarmMemberPhaseRange, kc::kSwarmAngleFactor, 1.0f);
    swarm_member_outline_built = 1;
  }
  outline_point_count = 16;
  outline_points = swarm_member_outline;
  entity_mark_active(this);
  owner->member_count += 1;
  entity_apply_kind_params(this);
  burst_scale = kc::kSwarmMemberBurst;
}

SwarmMember* swarm_member_setup(void* storage, const Vec4* position, SwarmCarrier* owner) {
  return new (storage) SwarmMember(position, owner);
}

SwarmMember::~SwarmMember() {
  // With the link gone there is no carrier left to count down.
  if (owner_link) static_cast<SwarmCarrier*>(owner_link)->member_count -= 1;
}

void SwarmMember::update() {
  // The flash fades by a fixed amount per update, down to zero. That amount is the constant which
  // also gives the starting green, so changing it alters both.
  const float f = flash - kc::kSwarmMemberGreen;
  flash = f >= 0.0f ? f : 0.0f;
  phase += world_services().step_length();
  if (const auto* block = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params))) {
    for (int i = 0; i < 3; ++i) {
      const float c = block->colour_c[i];
      // The flash counts twice, giving c + c * gain * flash * flash. With c 0.5, gain 2 and flash
      // 0.5 the result is 0.75. Starting from the record's colour each time keeps the brightening
      // from piling up.
      colour_c[i] = std::fma(c * (1.0f + flash * kc::kSwarmMemberFlashGain) - c, flash, c);
    }
  }
  // This must come before the owner's position and velocity are read below.
  if (owner_link == nullptr) {
    const HitRecord quiet{this, this, 0, 0};
    entity_kill(this, &quiet, 6);
    return;
  }
  const WorldObject* o = owner_link;
  float* v[4] = {&velocity.x, &velocity.y, &velocity.z, &velocity.w};
  const float op[4] = {o->position.x, o->position.y, o->position.z, o->position.w};
  const float mp[4] = {position.x, position.y, position.z, position.w};
  const float ov[4] = {o->velocity.x, o->velocity.y, o->velocity.z, o->velocity.w};
  for (int c = 0; c < 4; ++c) {
    // A spring pull toward the carrier comes first, then a blend toward its velocity, then
    // damping. From rest, with a gap of 10, spring 0.1, carrier velocity 3, follow 0.5 and damping
    // 0.9, x goes 1, 2, 1.8.
    float x = *v[c] + (op[c] - mp[c]) * kc::kSwarmMemberSpring;
    x += (ov[c] - x) * kc::kSwarmMemberFollow;
    *v[c] = x * kc::kSwarmMemberDamping;
  }
  const float s = swarm_member_size(phase);
  set_size(this, s);
  entity_grid_query_job_linked(this, kc::kSwarmMemberSeparation * s, kc::kSwarmMemberPush, owner_link);
}

void SwarmMember::hit(const HitRecord* record) {
  // Only kind 1 lights the flash, but a hit of any kind costs a point.
  if (record->kind == 1) flash = 1.0f;
  hit_points -= 1;
  if (hit_points <= 0) kill(record);
}

void SwarmMember::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

SwarmCarrier::SwarmCarrier(const Vec4* at) : Entity(at, kc::kSwarmCarrierType, kc::kSwarmCarrierDataName) {
  respawn_timer = 0.0f;
  member_count = 0;
  const float first[4] = {kc::kSwarmCarrierRed, kc::kSwarmCarrierGreen, 1.0f, 1.0f};
  colour_set(colour, first);
  radius = kc::kSwarmCarrierRadius;
  flags |= kc::kSwarmCarrierFlags;
  if (!swarm_carrier_outline_built) {
    kind_circle_outline(swarm_carrier_outline, 16, kc::kSwarmCarrierAngleStep, kc::kSwarmAngleFactor, radius);
    swarm_carrier_outline_built = 1;
  }
  outline_point_count = 32;
  outline_points = swarm_carrier_outline;
  entity_mark_active(this);
  for (int i = 0; i < kc::kSwarmSize; ++i) {
    // The member constructor raises member_count, so the count must be zeroed before this loop and
    // is not raised here.
    if (member_count > kc::kSwarmSize - 1) break;
    Vec4 offset;
    random_vector(&offset, &game_random(), kc::kSwarmStartSpread);
    SwarmMember* m = make_member(this, offset);
    m->flags |= kObjectHidden;
  }
  entity_apply_kind_params(this);
}

SwarmCarrier* swarm_carrier_setup(void* storage, const Vec4* position) {
  return new (storage) SwarmCarrier(position);
}

void swarm_carrier_relax_speed(Vec4* velocity) {
  const float l = v4_length(*velocity);
  // At rest the motion has no direction: dividing by its length would turn
  // it into NaN.
  if (!(l > kc::kSwarmSpeedEpsilon)) return;
  // With length 4, target 8 and rate 0.25 the new length is 5, so the vector is scaled by 1.25.
  const float target = std::fma(kc::kSwarmTargetSpeed - l, kc::kSwarmSpeedRate, l);
  *velocity = v4_mul(*velocity, target / l);
}

void SwarmCarrier::update() {
  respawn_timer += world_services().step_length();
  const Vec4 n = kind_field_normal(this, &position);
  if (!(kc::kSwarmRespawnPeriod > respawn_timer)) {
    // The timer restarts even when the swarm is full, so a place that falls free waits for the
    // next expiry. Time past the period is dropped, not carried over.
    respawn_timer = 0.0f;
    if (member_count <= kc::kSwarmSize - 1) {
      Vec4 offset;
      random_vector(&offset, &game_random(), kc::kSwarmCarrierRadius);
      SwarmMember* m = make_member(this, in_plane(offset, n));
      m->flags &= ~kSpawning;
    }
  }
  Vec4 r;
  random_vector(&r, &game_random(), kc::kSwarmDrift);
  // The kick is laid into the surface plane so that it adds no motion along the normal.
  velocity = v4_add(velocity, in_plane(r, n));
  swarm_carrier_relax_speed(&velocity);
}

void SwarmCarrier::on_contact(const Vec4* normal) { entity_reflect_motion(this, normal); }

void SwarmCarrier::sound() { sound_trigger_at(kc::kSwarmCarrierSound, &position); }

}  // namespace vantor
