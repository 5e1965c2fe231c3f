/*
 * Carries out the death of an entity and the checks that can bring one about. The kill runs in a
 * fixed order: visual effects, then statistics and reward, then sound and hooks, and last the fade
 * objects and the queueing for removal. Option bits switch off effects, reward, sound or removal
 * one by one, and a hit record can veto the effects alone. The default kill passes no options,
 * while the cell and shape refresh kills with everything but removal switched off.
 */
#include "entities/entity/entity_kill.h"

#include <cmath>
#include <limits>

#include "entities/definitions/definition_registry.h"
#include "entities/entity/constants.h"
#include "entities/entity/fade_objects.h"
#include "entities/entity/grid_members.h"
#include "entities/rewards/entity_rewards.h"
#include "entities/world/kind_params.h"
#include "entities/world/world_helpers.h"
#include "entities/world/world_matrix.h"
#include "entities/world_services.h"
#include "platform/maths/float_convert.h"
#include "platform/maths/random.h"
#include "platform/maths/vec4_ops.h"
#include "render/batches/effect_requests.h"
#include "render/loader/entity_hooks.h"
#include "render/play/shatter.h"
#include "render/scene/render_scene.h"
#include "sound/sound_layer.h"

namespace vantor {

namespace ec = entity_constants;

namespace {

// The dying entity's second part list as the death shatter reads it.
class EntityShatterSource final : public ShatterSource {
 public:
  explicit EntityShatterSource(const Entity* entity) : entity_(entity) {}
  int32_t type_number() const override { return entity_->type_number; }
  uint32_t shape_count() const override { return uint32_t(entity_->secondary_parts.size()); }
  // The index is not checked here, so it must stay below shape_count(). The part's colour is
  // copied whether or not it has one of its own; the flag travels beside it.
  ShatterShape shape(uint32_t index) const override {
    const ObjectPart& p = entity_->secondary_parts[index];
    ShatterShape s;
    s.geometry = p.definition_part;
    s.has_own_colour = p.own_colour_c;
    s.own_colour = Vec4{p.part_colour_c[0], p.part_colour_c[1], p.part_colour_c[2], p.part_colour_c[3]};
    return s;
  }
  Vec4 colour_c() const override { return four(entity_->colour_c); }
  Vec4 colour_d() const override { return four(entity_->colour_d); }

 private:
  static Vec4 four(const float* c) { return Vec4{c[0], c[1], c[2], c[3]}; }
  // Borrowed, and read afresh on each call: the entity must outlive this object.
  const Entity* entity_;
};

// Two handles are followed in turn, kind data and then its effect; if either is stale nothing
// plays.
void kind_data_effect(Entity* entity, WorldServices& services) {
  const auto* data = static_cast<const KindDataBlock*>(data_handle_resolve(entity->kind_data));
  if (!data) return;
  const auto* effect = static_cast<const KindEffect*>(data_handle_resolve(data->effect_object));
  if (!effect) return;
  const Vec4 point = entity->position;
  services.hook_notify_if_set(effect, &point);
}

// Each particle takes three draws from the shared game generator, so a changed n shifts what later
// users of it draw. With n zero or below the loop never runs, and the division by n is never
// reached.
void particle_ring(Entity* entity, int32_t n, WorldServices& services) {
  const Mat44 l = entity->local_matrix;
  const Vec4 origin{l.m[3][0], l.m[3][1], l.m[3][2], l.m[3][3]};
  RandomMt19937* gen = &game_random();
  for (int32_t i = 0; i < n; ++i) {
    // The three draws in this order.
    const float x = random_float_scaled(gen, ec::kContactDistance);
    const float y = random_float_scaled(gen, ec::kContactDistance);
    const float z = random_float_upto(gen, 1.0f);
    // The w of 0 makes this a direction: the matrix turns it, but its fourth row, used above as
    // the origin, adds nothing.
    Vec4 v = v4_mul(Vec4{x, y, z, 0.0f}, ec::kRingSpeed);
    vec4_transform_mat4(&v, &v, &l);
    Vec4 colour;
    // The fraction runs from 0 up to but not including 1: for n = 4 it is 0, 0.25, 0.5, 0.75.
    services.wave_vectors_compute(&colour, &origin, float(i) / float(n), 0, 1.0f);
    effect_request_post(&origin, &v, &colour);
  }
}

// Needs a record with a source, since both are read without a test; entity_kill checks them before
// the call.
void definition_effects(Entity* entity, const HitRecord* record, WorldServices& services) {
  const WorldObject* src = record->source;
  const Vec4 p = entity->position;
  // The fragments start at the entity's own transform: from its kept field
  // answer where that still holds for the registered field, as the field
  // would answer it again; otherwise the field is asked.
  Mat44 m;
  ShapedKind* const field = play_field_shape.get();
  if (field != nullptr && static_cast<ShapeVectorSource*>(field) == g_play_field_shape &&
      object_field_normal_holds(entity, field))
    orientation_frame_from_normal(&m, &entity->position, &entity->direction, &entity->field_normal);
  else
    orientation_from_direction(&m, &entity->position, &entity->direction, &entity->surface_index);
  const float scale[3] = {entity->scale_x, entity->scale_y, entity->scale_z};
  const EntityShatterSource shapes(entity);
  const bool has_parts = !entity->secondary_parts.empty();
  // A push hit ends here with fragments at most: it gets neither ring nor burst.
  if (record->kind == ec::kHitKindPush) {
    if (!has_parts) return;
    // The direction runs from the entity to the source and loses its length: a difference of (3,
    // 0, 4) becomes (0.6, 0, 0.8) before kDebrisPush scales it. Only x, y and z are normalised.
    Vec4 d2 = v4_sub(src->position, p);
    float xyz[3] = {d2.x, d2.y, d2.z};
    vec3_normalize(xyz);
    d2.x = xyz[0], d2.y = xyz[1], d2.z = xyz[2];
    const Vec4 push = v4_mul(d2, ec::kDebrisPush);
    if (entity->kill_debris != 0) entity_shatter(&m, &shapes, &push, scale);
    return;
  }
  // For other hits the fragments take the source's velocity as their push, unnormalised.
  if (has_parts && entity->kill_debris != 0) entity_shatter(&m, &shapes, &src->velocity, scale);
  if (entity->type_number == ec::kRingType30) {
    particle_ring(entity, ec::kRingLarge, services);
  } else if (entity->type_number == ec::kRingType10) {
    particle_ring(entity, ec::kRingSmall, services);
  } else {
    const Vec4 colour{entity->colour_c[0], entity->colour_c[1], entity->colour_c[2], entity->colour_c[3]};
    const int32_t count = float_to_int32_saturating(ec::kBurstCount * entity->burst_scale);
    services.effect_burst_emit_coloured(&entity->position, ec::kBurstSpeed, count, &colour);
  }
}

}  // namespace

void entity_kill(Entity* entity, const HitRecord* record, uint32_t options) {
  // Must stay first: killing an entity already queued would repeat its effects, reward and sound.
  if (entity->flags & kObjectQueued) return;
  WorldServices& services = world_services();
  // Either the option or the record's flag is enough to stop the effects. A null record vetoes
  // nothing.
  const bool effects =
      !(options & ec::kKillNoEffects) && !(record != nullptr && (record->flags & ec::kHitNoEffects) != 0);
  if (effects) {
    entity->kill_effects(record, options);
    // The definition's effects start from the source; without one only the
    // kind data's effect plays.
    if (entity->definition && record && record->source) definition_effects(entity, record, services);
    else kind_data_effect(entity, services);
  }
  if (!(options & ec::kKillNoReward) && object_is_rewardable(entity)) {
    // Unlike the reward below, the statistics are told of the kill even when the record is null.
    services.kill_record_stats(record, entity);
    // The reward reads the record: a kill without one earns nothing.
    if (record) entity_reward_by_type(record, entity);
  }
  if (!(options & ec::kKillNoSound)) sound_trigger_at(ec::kKillSound, &entity->position);
  entity_hook_noop_b(entity);
  scene_kill_hook();
  (void)definition_key_touch(entity->definition_name_hash);
  // Last, because the steps above still read the entity.
  if (!(options & ec::kKillNoRemoval)) {
    // The fade objects are left alone only when both hold, the skippable type and the service's
    // switch; other types lose them whatever the switch says.
    if (!(entity->type_number == ec::kFadeSkippableType && services.fade_objects_off())) kill_fade_objects(entity);
    services.entity_queue_removal(entity);
  }
}

void entity_kill_default(Entity* entity, const HitRecord* record) { entity_kill(entity, record, 0); }

void entity_refresh_cell_and_shape(Entity* entity) {
  entity_cell_follow(entity);
  // The flag mirrors whether the kind's shape resolves now. Stale kind data leaves it as it was.
  if (const auto* data = static_cast<const KindDataBlock*>(data_handle_resolve(entity->kind_data))) {
    if (data_handle_resolve(data->shape)) entity->flags |= kObjectKindShape;
    else entity->flags &= ~kObjectKindShape;
  }
  // Tested after the shape flag is settled, so it sees this call's value. Flags of zero or
  // kSpawning alone mask to 0 and spare the entity; one further bit is enough to kill it.
  if (entity->exemption == 1 && (entity->flags & ~kSpawning) != 0)
    entity_kill(entity, nullptr, ec::kKillNoEffects | ec::kKillNoReward | ec::kKillNoSound);
}

}  // namespace vantor
