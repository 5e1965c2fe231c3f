/*
 * Simulates and draws nodes joined in twos by a tether, where one of each two is the leader. Each
 * node's update applies the spring, the swirl and the drift, and records where it was before
 * moving. From those old and new places kind16_crossing_step finds a participant passing between
 * the nodes, then sets off waves at both and kills them. The crossing step and kind16_tether_draw
 * both walk kind16_list, acting once per pair through its leader.
 */
#include "entities/kinds/linked/tethered_pair.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/bases/model_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/grid_queries.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/linked/pair_crossing.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/segment_draw.h"
#include "render/batches/shape_outline.h"
#include "render/passes/falloff_slots.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

float kind16_colour[4] = {1.0f, 0.35f, 0.8f, 1.0f};
// Points go in twos, each two being one edge, so every corner appears twice: eight edges making an
// outer diamond of reach 4 and an inner one of reach 2. Nodes keep a pointer to this array, so it
// must outlive them.
float kind16_outline[16][3] = {{4, 0, 0}, {0, 4, 0},   {0, 4, 0},   {-4, 0, 0}, {-4, 0, 0}, {0, -4, 0},
                               {0, -4, 0}, {4, 0, 0},  {2, 0, 0},   {0, 2, 0},  {0, 2, 0},  {-2, 0, 0},
                               {-2, 0, 0}, {0, -2, 0}, {0, -2, 0},  {2, 0, 0}};
float kind16_tether_colour[4] = {1.0f, 0.45f, 0.9f, 1.0f};

OwningObjectList& kind16_list() {
  static OwningObjectList list;
  return list;
}

void kind16_list_clear() { owning_list_clear(&kind16_list()); }

EntityKind16::EntityKind16(const Vec4* at) : Entity(at, kc::kPairType, kc::kPairDataName) {
  object_list_append(&kind16_list(), &kind_link);
  flags |= kc::kPairFlags;
  draw_options |= kc::kPairOwnDraw;
  radius = kc::kPairRadius;
  scale_x = scale_y = scale_z = kc::kPairScale;
  colour_set(colour, kind16_colour);
  spin_sign = pair_spin_sign_draw();
  // Equal to position, so that a crossing test before the first update sees no movement.
  previous_position = position;
  outline_point_count = kc::kPairOutlinePoints;
  outline_points = kind16_outline;
  entity_activate_kind(this);
  Mat44 m;
  local_matrix = *object_world_matrix_build(&m, this);
}

EntityKind16* entity_kind16_setup(void* storage, const Vec4* position) { return new (storage) EntityKind16(position); }

EntityKind16::~EntityKind16() {
  // The partner is let go before the node leaves the list, so neither link outlasts the object.
  unlink();
  object_list_unlink(&kind_link);
}

void kind16_link_pair(Entity* first, Entity* second) { pair_link<EntityKind16>(first, second); }

void EntityKind16::unlink() { pair_unlink(this); }

void EntityKind16::update() {
  // Must come before anything moves the node: the crossing step compares this place with the new
  // one.
  previous_position = position;
  flash = std::max(flash - kc::kPairFlashDecay, 0.0f);
  tether_glow = std::max(tether_glow - kc::kPairFlashDecay, 0.0f);
  // The kind parameters' colours glow with the flash.
  if (const auto* p = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params))) {
    const float t = flash;
    const float g = 1.0f + kc::kPairGlowGain * t;
    for (int i = 0; i < 3; ++i) {
      // Works out to b * (1 + gain * t * t), so a flash of 0.5 gives a quarter of the full glow.
      // It starts from the record's colour each time, so nothing builds up.
      const float b = p->colour_b[i], c = p->colour_c[i];
      colour_b[i] = b + (b * g - b) * t;
      colour_c[i] = c + (c * g - c) * t;
    }
  }
  if (!partner) {
    // A node without a partner kills itself. The rest of this update still uses the object, so
    // kill must not free it at once.
    const HitRecord self{this, this, 0, 0};
    kill(&self);
  } else {
    Vec4 d = v4_sub(partner->position, position);
    const float len = vec4_normalize(&d);
    const Vec4 n = kind_field_normal(this, &position);
    // Nearer than this the direction to the partner means little, so spring and swirl are left out
    // and only the drift acts.
    if (len > kc::kPairNear) {
      // Only the leader applies the spring, and to both nodes in opposite senses; if both did, it
      // would count twice.
      if (leader) {
        const float s = len - kc::kPairRestLength;
        double k = s;
        // From twice the rest length upwards the pull factor is used, and at or below the low
        // stretch the push factor. In between, the strength is the stretch itself.
        if (s - kc::kPairRestLength >= 0.0f) k = kc::kPairPullFactor;
        else if (kc::kPairLowStretch - s >= 0.0f) k = kc::kPairPushFactor;
        const Vec4 pull = v4_mul(d, float(k));
        velocity = v4_add(velocity, pull);
        partner->velocity = v4_sub(partner->velocity, pull);
      }
      const float sign = leader ? spin_sign : partner->spin_sign;
      // The two nodes see opposite d, so their sideways directions are opposite too and the pair
      // circles. With a normal of (0, 0, 1), d of (1, 0, 0) gives (0, -1, 0) and the partner gets
      // (0, 1, 0). Both use the leader's sign, or they could swirl against each other.
      Vec4 c = v4_cross(d, n);
      vec4_normalize(&c);
      velocity = v4_add(velocity, v4_mul(c, kc::kPairSpin * sign));
    }
    pair_drift(this, n, kc::kPairJitter, kc::kPairDriftDecay);
  }
  velocity = v4_mul(velocity, kc::kPairDamping);
  // Cubed so that the tint dies away faster than the flash: 0.5 leaves 0.125. The blend's targets
  // include kPairRadius and kPairSpin, so changing either for the motion also changes this colour.
  const float f = flash * flash * flash;
  const float* kcol = kind16_colour;
  colour[0] = kcol[0] + (kc::kPairFlashRed - kcol[0]) * f;
  colour[1] = kcol[1] + (kc::kPairRadius - kcol[1]) * f;
  colour[2] = kcol[2] + (kc::kPairSpin - kcol[2]) * f;
  colour[3] = kcol[3] + (1.0f - kcol[3]) * f;
  entity_grid_query_job(this, radius, 1.0f);
  Mat44 m;
  local_matrix = *compute_matrix(&m);
}

void EntityKind16::update_heading() { pair_face_partner(this); }

void EntityKind16::on_contact(const Vec4* n) {
  // Mirrored whatever the motion's sense.
  velocity = v4_sub(velocity, v4_mul(*n, kc::kPairSpin * v4_dot(velocity, *n)));
  // The drift is turned as well, or it would go on pointing into the wall.
  drift = v4_sub(drift, v4_mul(*n, kc::kPairSpin * v4_dot(drift, *n)));
}

void EntityKind16::hit(const HitRecord* record) { pair_node_hit(this, record); }

void EntityKind16::kill(const HitRecord* record) {
  // The partner's kill comes back here in turn. The exchange ends when pair_node_kill returns
  // false, so it has to refuse a node that is already dying.
  if (pair_node_kill(this, record, kc::kPairCrossingKind, 0) && partner) partner->kill(record);
}

void EntityKind16::on_spawn_complete() { sound_trigger_at(kc::kPairSound, &position); }

void EntityKind16::prepare_draw(const Mat44* transform) {
  if (!data_handle_resolve(kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(this);
  if (!(flags & kSpawning)) {
    const float s = flash * kc::kPairSpin + 1.0f;
    const Vec4 c{s, s, s, 1.0f};
    line_part_submit(transform, shape, &c, 0);
    return;
  }
  static const PulseDraw pulse{kc::kPairRadius, kc::kPairPulsePeriod, kc::kPairSpin,
                               kc::kPairPulseFloor, kc::kPairPulseSlope, kc::kPairNear};
  entity_pulse_draw(transform, shape, Vec4{1.0f, 1.0f, 1.0f, 1.0f}, spawn_time, pulse);
}

namespace {

void crossing(EntityKind16* l, EntityKind16* p, Participant* q, WorldServices& services) {
  // The two waves of the crossing participant.
  const float step = services.step_length();
  // A step of zero gives no growth, which avoids the division.
  const float growth = step > 0.0f ? kc::kPairWaveRadius / step * kc::kPairWaveGrowth : 0.0f;
  for (EntityKind16* at : {l, p}) {
    void* storage = world_storage_take(sizeof(HitWave), std::nothrow);
    // When no storage is to be had the wave is left out and the crossing goes on.
    if (storage)
      owned_object_init(storage, &at->position, q, kc::kPairWaveMode, nullptr, kc::kPairWaveRadius, growth);
  }
  // The chain of quick crossings, counted in the participant's record.
  float* chain_time = nullptr;
  int32_t* chain_count = nullptr;
  if (services.play_chain(&chain_time, &chain_count)) {
    const KindRecordRefs r = services.play_record(-1);
    if (r.crossing_count) {
      // The first crossing's time is stamped while the count is still 0, so this must come before
      // the increment.
      if (*r.crossing_count == 0 && r.first_crossing_time) *r.first_crossing_time = services.play_clock();
      *r.crossing_count += 1;
    }
  }
  pair_chain_sound(&q->position);
  slot_item_post(kc::kPairCrossingRow, &l->position, 0, 0);
  slot_item_post(kc::kPairCrossingRow, &p->position, 0, 0);
  const HitRecord first{q, q, kc::kPairCrossingKind, 0};
  const HitRecord second{q, q, kc::kPairCrossingKind, 0};
  Mat44 m;
  l->compute_matrix(&m);
  matrix_copy(&l->local_matrix, &m);
  matrix_copy(&p->local_matrix, &m);
  l->kill(&first);
  p->kill(&second);
}

}  // namespace

void kind16_crossing_step() {
  WorldServices& services = world_services();
  for_each_linked_leader<EntityKind16>(kind16_list(), [&](EntityKind16* l) {
    EntityKind16* p = l->partner;
    const PairBand band{l->position, p->position, l->previous_position, p->previous_position, l, kc::kPairBand};
    // The nodes are killed while the list is being walked, so a kill must not upset the walk.
    if (Participant* q = pair_band_crosser(band)) crossing(l, p, q, services);
  });
}

void kind16_tether_draw() {
  SegmentParams record;
  segment_params_init(&record);
  for_each_linked_leader<EntityKind16>(kind16_list(), [&](EntityKind16* l) {
    const Vec4 a = l->position;
    const Vec4 b = l->partner->position;
    const Vec4 m = v4_mul(v4_add(a, b), kc::kHalf);
    (void)kind_field_normal(l, &m);
    const double p = std::pow(double(l->spawn_fraction), kc::kTetherFadePower);
    // Holds the fade between its two ends: p is used as it is only between 0 and 1.
    const float f = float(p - 1.0 >= 0.0 ? kc::kTetherFadeHigh : (p > 0.0 ? p : kc::kTetherFadeLow));
    // The record keeps pointers to these locals, so the draw must be done with them before the
    // callback returns.
    record.start = &a;
    record.end = &b;
    record.colour = v4_mul(v4_from(kind16_tether_colour), f);
    const float glow = kc::kTetherGlowWidth * l->tether_glow;
    record.width = glow > kc::kHalf ? glow : kc::kHalf;
    segment_draw(&record);
  });
}

}  // namespace vantor
