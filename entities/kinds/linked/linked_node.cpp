/*
 * Makes two nodes move, glow, die and draw as one pair. Each step update fades the flash, changes
 * velocities through the spring, the turn and the drift, then runs down the life. The pair pass
 * has to follow the nodes' movement, since it compares the places saved in update with the present
 * ones to find a participant crossing, and it kills both nodes itself. The partner pointers are
 * shared state: destroying either node clears both, and the survivor's next update then ends it.
 */
#include "entities/kinds/linked/linked_node.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "core/bases/model_record.h"
#include "entities/entity/entity_draw.h"
#include "entities/entity/entity_kill.h"
#include "entities/entity/grid_queries.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kinds/constants.h"
#include "entities/kinds/kind_common.h"
#include "entities/kinds/linked/pair_crossing.h"
#include "entities/large_world_object.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world/kind_params.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/line_appenders.h"
#include "render/batches/shape_outline.h"
#include "render/passes/falloff_slots.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace kc = kind_constants;

EntityKind43::EntityKind43(const Vec4* at) : Entity(at, kc::kLinkedType, kc::kLinkedDataName) {
  object_list_append(&kind43_list(), &kind_node);
  flags |= kc::kLinkedFlags;
  draw_options |= kc::kLinkedOwnDraw;
  radius = kc::kLinkedRadius;
  scale_x = scale_y = scale_z = kc::kLinkedScale;
  colour_set(colour, kc::kLinkedColour);
  spin_sign = pair_spin_sign_draw();
  prior_position = position;
  outline_point_count = kc::kLinkedOutlinePoints;
  outline_points = kc::kLinkedOutline;
  life = kc::kLinkedLife;
  entity_activate_kind(this);
  Mat44 m;
  local_matrix = *object_world_matrix_build(&m, this);
}

EntityKind43* entity_kind43_setup(void* storage, const Vec4* position) { return new (storage) EntityKind43(position); }

EntityKind43::~EntityKind43() {
  unlink();
  object_list_unlink(&kind_node);
}

void kind43_link_pair(Entity* first, Entity* second) { pair_link<EntityKind43>(first, second); }

void EntityKind43::unlink() { pair_unlink(this); }

void EntityKind43::update() {
  prior_position = position;
  flash = std::max(flash - kc::kLinkedDecay, 0.0f);
  beam_glow = std::max(beam_glow - kc::kLinkedDecay, 0.0f);
  if (const auto* p = static_cast<const KindParamRecord*>(data_handle_resolve(kind_params))) {
    const float t = flash;
    for (int i = 0; i < 3; ++i) {
      const float b = p->colour_b[i], c = p->colour_c[i];
      // Works out to b + b * kLinkedBoost * t * t, so the boost fades with the square of the
      // flash: at t = 0.5 a quarter of it is left.
      colour_b[i] = std::fma(b * (1.0f + kc::kLinkedBoost * t) - b, t, b);
      colour_c[i] = std::fma(c * (1.0f + kc::kLinkedBoost * t) - c, t, c);
    }
  }
  if (!partner) {
    const HitRecord self{this, this, 0, 0};
    kill(&self);
  } else {
    Vec4 d = v4_sub(partner->position, position);
    const float len = vec4_normalize(&d);
    const Vec4 n = kind_field_normal(this, &position);
    // Both nodes read the leader's sign. Their d vectors point opposite ways, so one shared sign
    // pushes them opposite ways and the pair turns; with separately drawn signs both could be
    // pushed the same way.
    const EntityKind43* lead = leader ? this : partner;
    if (len > kc::kLinkedRestDistance) {
      // The leader alone applies the spring, equally and oppositely to both nodes, so it counts
      // once a step and leaves their summed velocity unchanged. kLinkedRestLength is also the cap:
      // at three times that length the stretch is twice it, but the pull stays at one.
      if (leader) {
        const float s = std::clamp(len - kc::kLinkedRestLength, kc::kLinkedSpringLow, kc::kLinkedRestLength);
        const Vec4 pull = v4_mul(d, s);
        velocity = v4_add(velocity, pull);
        partner->velocity = v4_sub(partner->velocity, pull);
      }
      Vec4 t = v4_cross(d, n);
      vec4_normalize(&t);
      velocity = v4_add(velocity, v4_mul(t, lead->spin_sign * kc::kLinkedTurn));
    }
    // Needs a partner, since a follower reads partner->drift. A follower updated before its leader
    // adds the drift of the step before.
    pair_drift(this, n, 1.0f, kc::kLinkedDriftDamping);
  }
  velocity = v4_mul(velocity, kc::kLinkedDamping);
  const float f = flash * flash * flash;
  const float flash_colour[4] = {kc::kLinkedFlashRed, kc::kLinkedFlashGreen, kc::kLinkedTurn, 1.0f};
  for (int i = 0; i < 4; ++i) colour[i] = kc::kLinkedColour[i] + (flash_colour[i] - kc::kLinkedColour[i]) * f;
  entity_grid_query_job(this, radius, 1.0f);
  // The blink of the last seconds, then the end.
  life -= kind_step();
  // Has to come after the colour mix above, which it overwrites. Setting beam_glow makes the beam
  // blink with the nodes. kLinkedTurn, here the life at which blinking begins, also scales the
  // spin push, the bounce and the drawn tint, so changing it affects them all.
  if (life < kc::kLinkedTurn && data_handle_resolve(kind_params)) {
    const float a = std::clamp(std::fabs(std::sin(life * kc::kLinkedBlinkRate)) * kc::kLinkedFlashRed, 0.0f,
                               kc::kLinkedFlashRed);
    const float blink[4] = {a, a * kc::kLinkedBlinkGreen, a * kc::kLinkedBlinkBlue, 1.0f};
    colour_set(colour, blink);
    colour_set(colour_c, blink);
    colour_set(colour_d, blink);
    beam_glow = a * kc::kLinkedBlinkGlow;
  }
  if (life < 0.0f) {
    const HitRecord end{nullptr, nullptr, 0, 0};
    kill(&end);
  }
  Mat44 m;
  local_matrix = *compute_matrix(&m);
}

void EntityKind43::update_heading() { pair_face_partner(this); }

void EntityKind43::on_contact(const Vec4* n) {
  // Mirrored whatever the motion's sense.
  velocity = v4_sub(velocity, v4_mul(*n, v4_dot(velocity, *n) * kc::kLinkedTurn));
  // The drift is carried from step to step, so a leader's drift left unturned would go on pushing
  // the pair toward the wall.
  drift = v4_sub(drift, v4_mul(*n, v4_dot(drift, *n) * kc::kLinkedTurn));
}

void EntityKind43::hit(const HitRecord* record) { pair_node_hit(this, record); }

void EntityKind43::kill(const HitRecord* record) {
  // The order matters: pair_node_kill queues this node before the partner is called, so the
  // partner's call back here gets false and the exchange ends. A crossing also gives false,
  // leaving the partner to the pair pass.
  if (pair_node_kill(this, record, kc::kLinkedCrossingKind, entity_constants::kKillNoEffects) && partner) partner->kill(record);
}

void EntityKind43::on_spawn_complete() { kind_sound_at_position(this, kc::kLinkedSound); }

void EntityKind43::prepare_draw(const Mat44* transform) {
  if (!data_handle_resolve(kind_data)) return;
  const ModelRecord* shape = entity_kind_shape(this);
  if (!(flags & kSpawning)) {
    const float c = flash * kc::kLinkedTurn + 1.0f;
    const Vec4 tint{c, c, c, 1.0f};
    line_part_submit(transform, shape, &tint, 0);
    return;
  }
  static const PulseDraw rings{kc::kLinkedRingRate, 1.0,  kc::kLinkedTurn, kc::kLinkedRingFloor,
                               kc::kLinkedRingSlope, kc::kLinkedRestDistance};
  entity_pulse_draw(transform, shape, Vec4{1.0f, 1.0f, 1.0f, 1.0f}, spawn_time, rings);
}

void entity_kind43_pair_pass() {
  WorldServices& services = world_services();
  for_each_linked_leader<EntityKind43>(kind43_list(), [&](EntityKind43* a) {
    EntityKind43* b = a->partner;
    const PairBand band{a->position, b->position, a->prior_position, b->prior_position, a, kc::kLinkedBoost};
    Participant* q = pair_band_crosser(band);
    if (!q) return;
    const float step = services.step_length();
    // A step of zero length gives no growth instead of a division by zero.
    const float growth = step > 0.0f ? kc::kLinkedWaveRadius / step * kc::kLinkedWaveGrowth : 0.0f;
    for (EntityKind43* at : {a, b}) {
      if (void* storage = world_storage_take(sizeof(HitWave), std::nothrow))
        owned_object_init(storage, &at->position, q, kc::kLinkedWaveMode, at, kc::kLinkedWaveRadius, growth);
    }
    pair_chain_sound(&a->position);
    slot_item_post(kc::kLinkedCrossingRow, &a->position, 0, 0);
    slot_item_post(kc::kLinkedCrossingRow, &b->position, 0, 0);
    Mat44 m;
    a->local_matrix = *a->compute_matrix(&m);
    b->local_matrix = *b->compute_matrix(&m);
    const HitRecord first{q, q, kc::kLinkedCrossingKind, 0};
    const HitRecord second{q, q, kc::kLinkedCrossingKind, 0};
    a->kill(&first);
    b->kill(&second);
  });
}

void entity_kind43_draw_beams() {
  // One beam style serves every beam of the pass; the beam is a wide line.
  WideLineSource style;
  line_style_init(&style);
  for_each_linked_leader<EntityKind43>(kind43_list(), [&](EntityKind43* a) {
    const float from[3] = {a->position.x, a->position.y, a->position.z};
    const float to[3] = {a->partner->position.x, a->partner->position.y, a->partner->position.z};
    // The style points at arrays local to this call, so the line has to be added before the call
    // returns.
    style.start_point = from;
    style.end_point = to;
    const float k = a->beam_glow * a->beam_glow * a->beam_glow * kc::kLinkedFlashRed;
    const Vec4 base = v4_from(kc::kLinkedBeamColour);
    const Vec4 lit = v4_add(base, v4_mul(v4_sub(v4_from(kc::kLinkedBeamGlowColour), base), k));
    // Only the leader's spawn fraction fades the beam in; at 1 the beam has its full level.
    const float level = float(std::clamp(std::pow(double(a->spawn_fraction), kc::kLinkedBeamPower), 0.0, 1.0));
    const Vec4 colour = v4_mul(lit, level);
    // Red, green and blue, then the alpha as the line's intensity.
    style.colour[0] = colour.x;
    style.colour[1] = colour.y;
    style.colour[2] = colour.z;
    style.intensity = colour.w;
    batch_add_wide_line(&style);
  });
}

}  // namespace vantor
