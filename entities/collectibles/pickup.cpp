/*
 * Spawns pickups with a random spin and drift, pulls them to a linked collector, pays out on touch
 * and draws them. pickup_attract_step walks the shared list and sets velocities or calls touch,
 * while Pickup::update ages, slows and turns a single pickup. Touch and expiry both queue the
 * removal, and the destructor takes the pickup off the list. The spin angle also feeds the colour
 * computed for each draw.
 */
#include "entities/collectibles/pickup.h"

#include <cmath>
#include <new>

#include "core/bases/model_record.h"
#include "core/bases/shaped_kind.h"
#include "entities/collectibles/constants.h"
#include "entities/collectibles/pickup_bonus.h"
#include "entities/entity/constants.h"
#include "entities/entity/entity_draw.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world/entity_drawing.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/shape_outline.h"

namespace vantor {

namespace cc = collectible_constants;

OwningObjectList& pickups() {
  static OwningObjectList list;
  return list;
}

void pickups_clear() { owning_list_clear(&pickups()); }

Pickup::Pickup(const Vec4* at, uint32_t kind) : WorldObject(at, cc::kPickupType, cc::kPickupDefinitionName) {
  WorldServices& services = world_services();
  object_list_append(&pickups(), &pickup_link);
  lifetime_clock = 0.0f;
  subtype = kind;
  services.data_handle_find_second(&kind_data, cc::kPickupDataName);
  flags |= cc::kPickupFlags;
  draw_options |= cc::kPickupOwnDraw;
  const Vec4 n = kind_field_normal(this, &position);
  RandomMt19937* gen = &game_random();
  // The scale is just under 2^-32, so even the largest 32-bit draw stays below 1 and the angle
  // below a full turn.
  spin_angle = float(mt19937_next(gen)) * cc::kPickupAngleScale * cc::kPickupAngleRange;
  direction = kind_turned(this, direction, spin_angle);
  // The scale is 2^-31, which maps a draw to the range -1 to 1: 0 gives -1 and 2^31 gives 0.
  const float m2 = float(mt19937_next(gen)) * cc::kPickupMotionScale - 1.0f;
  const float m3 = float(mt19937_next(gen)) * cc::kPickupMotionScale - 1.0f;
  const Vec4 side = v4_cross(direction, n);
  velocity = v4_mul(v4_add(v4_mul(direction, m3), v4_mul(side, m2)), cc::kPickupSpeed);
  colour[0] = cc::kPickupColour[0];
  colour[1] = cc::kPickupColour[1];
  colour[2] = 0.0f;
  colour[3] = cc::kPickupColour[2];
  scale_x = scale_y = scale_z = 1.0f;
  outline_point_count = cc::kPickupOutlinePoints;
  outline_points = cc::kPickupOutline;
  radius = cc::kPickupRadius;
  entity_apply_kind_params(this);
}

Pickup* pickup_init(void* storage, const Vec4* position, uint32_t subtype) {
  return new (storage) Pickup(position, subtype);
}

Pickup::~Pickup() { object_list_unlink(&pickup_link); }

Pickup* pickup_spawn() {
  void* storage = world_storage_take(sizeof(Pickup), std::nothrow);
  if (!storage) return nullptr;
  Vec4 at{};
  // Without a play field the pickup is placed at the all-zero position.
  if (ShapedKind* field = world_services().play_field_shape()) field->random_point(&at);
  return pickup_init(storage, &at, cc::kPickupBonusSubtype);
}

void pickup_attract_step() {
  for (ObjectListNode* node = pickups().next; node->owner; node = node->next) {
    auto* p = static_cast<Pickup*>(node->owner);
    if (p->flags & kObjectQueued) continue;
    WorldObject* target = nullptr;
    bool linked = false;
    if (p->owner_link && p->owner_link->type_number == 1) {
      target = p->owner_link;
      linked = true;
    } else {
      target = target_find_nearest(p, true);
      if (!target) {
        p->owner_link = nullptr;
        continue;
      }
    }
    const Vec4 d = v4_sub(target->position, p->position);
    const float d2 = v4_dot(d, d);
    const float r = target->radius + p->radius;
    // A pickup with no type 1 link goes on only when strictly inside the summed radii: radii 3 and
    // 2 need a squared distance under 25. It is then touched at once, so the pull further down
    // serves pickups that were already linked.
    if (!linked && r * r <= d2) continue;
    p->owner_link = target;
    if (r * r > d2) {
      // The loop reads node->next after this call, so touch must leave the pickup allocated and
      // linked.
      p->touch(target);
    } else {
      const float dist = std::sqrt(d2);
      const Vec4 pull{cc::kPickupPull * d.x / dist, cc::kPickupPull * d.y / dist, cc::kPickupPull * d.z / dist,
                      cc::kPickupPull * d.w / dist};
      // Applied per call, not scaled by the step length: from rest, a straight pull gives a speed
      // of 8, then 8 * 0.9 + 8 = 15.2.
      p->velocity = v4_add(v4_mul(p->velocity, cc::kPickupDamping), pull);
    }
  }
}

void Pickup::touch(WorldObject* collector) {
  // Keeps a pickup already queued for removal from paying out again.
  if (flags & kObjectQueued) return;
  auto* participant = dynamic_cast<Participant*>(collector);
  WorldServices& services = world_services();
  // A collector that is not a participant uses record -1 and gets no bonus. A subtype without a
  // case pays nothing, yet the pickup is still removed.
  const KindRecordRefs r = services.play_record(participant ? participant->player_index : -1);
  switch (subtype) {
    case 0:
      if (r.reward_second) *r.reward_second += 1;
      if (r.highlight_second) *r.highlight_second = 1.0f;
      break;
    case 1:
      if (r.reward_first) *r.reward_first += 1;
      if (r.highlight_first) *r.highlight_first = 1.0f;
      break;
    case cc::kPickupBonusSubtype:
      if (participant) pickup_award_bonus(participant, 1);
      break;
    default:
      break;
  }
  velocity = Vec4{};
  services.entity_queue_removal(this);
}

void Pickup::update() {
  WorldServices& services = world_services();
  const float dt = services.step_length();
  const Vec4 n = kind_field_normal(this, &position);
  lifetime_clock += dt;
  if (lifetime_clock >= cc::kPickupLifetime) services.entity_queue_removal(this);
  // The limit is a squared speed, so this acts above 20 and takes off a tenth per update: 30
  // becomes 27, then 24.3.
  if (v4_dot(velocity, velocity) > cc::kPickupSpeedLimit) velocity = v4_mul(velocity, cc::kPickupSpeedFactor);
  const float a = spin_angle + dt * cc::kPickupTurnRate;
  const double x = double(a) * cc::kPickupWrapScale;
  // Taking off the nearest whole number of turns keeps the angle between -pi and pi: 4 is about
  // 0.637 turns, the nearest whole is 1, and the result is about -2.28.
  spin_angle = float(cc::kPickupWrapPeriod * (x - std::nearbyint(x)));
  Mat44 m;
  rotation_from_axis_angle(&m, &n, dt * cc::kPickupTurnRate);
  vec4_transform_mat4(&direction, &direction, &m);
}

void Pickup::on_contact(const Vec4* n) { entity_reflect_motion(this, n); }

void Pickup::submit_shapes() { entity_submit_shapes(this); }

void Pickup::prepare_draw(const Mat44* matrix) {
  const Vec4 q{position.x, position.y, 0.0f, 1.0f};
  Vec4 c;
  world_services().wave_vectors_compute(&c, &q, spin_angle + cc::kPickupWavePhase, 0, 1.0f);
  // Replaces the colour set by the constructor, even when the kind data does not resolve and
  // nothing is drawn.
  v4_store(colour, c);
  const auto* data = static_cast<const KindDataBlock*>(data_handle_resolve(kind_data));
  if (!data) return;
  const auto* shape =
      static_cast<const ModelRecord*>(data_handle_resolve_typed(data->shape, entity_constants::kShapeTypeName));
  if (flags & kSpawning) {
    static const PulseDraw pulse{cc::kPickupPulseRate, cc::kPickupPulsePeriod, cc::kPickupPulseFold,
                                 cc::kPickupPulseFloor, cc::kPickupPulseSlope, cc::kPickupPulseBase};
    entity_pulse_draw(matrix, shape, c, spawn_time, pulse, true);
    return;
  }
  line_part_submit(matrix, shape, &c, 0);
}

}  // namespace vantor
