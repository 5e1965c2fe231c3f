/*
 * Starts and runs the six abilities and holds the companion's step per frame of the simulation. A
 * start routine copies its table entry into the companion's fields and sets state and
 * ability_active; update() then moves the companion and passes control to the step routine that
 * state selects. Each step routine counts its time down and cleans up when it runs out. Abilities
 * 0 and 2 queue the companion for removal and set the owner's respawn timer, 1 removes the
 * secondary, and 3, 4 and 5 return the companion to its variant's definition.
 */
#include <cmath>
#include <new>

#include "entities/companion/companion.h"
#include "entities/companion/constants.h"
#include "entities/entity/grid_queries.h"
#include "entities/entity/radius_objects.h"
#include "entities/hit_wave/hit_wave.h"
#include "entities/kind_modules/charges.h"
#include "entities/kinds/kind_common.h"
#include "entities/participants/participant.h"
#include "entities/world/definition_binding.h"
#include "entities/world/world_helpers.h"
#include "entities/world_services.h"
#include "platform/maths/random.h"
#include "render/batches/effect_requests.h"
#include "render/hub/item_collector.h"
#include "render/hub/item_styles.h"
#include "render/passes/falloff_slots.h"
#include "render/scene/render_scene.h"
#include "sound/frontend/sound_triggers.h"

namespace vantor {

namespace cc = companion_constants;

namespace {

// A drawing-hub item of the aged style: its size's first two floats, its
// lifetime and its three params.
void hub_item(const Vec4& at, float size_a, float size_b, float lifetime, float t0, float t1, float t2) {
  const Vec4 position = at;
  hub_add_aged_item(&position, size_a, size_b, lifetime, t0, t1, t2);
}

void hub_item6(const Vec4& at, const float (&k)[6]) { hub_item(at, k[0], k[1], k[2], k[3], k[4], k[5]); }

// The owner's next companion comes after the delay.
void respawn_after(Companion* c, float delay) {
  if (!c->owner) return;
  c->owner->companion_respawn_enabled = 1;
  c->owner->companion_respawn_timer = delay;
}

// The start routines' common part: the entry of the option index, or null.
const uint8_t* start_entry(Companion* c, const CompanionTable& table, int32_t key) {
  return companion_table_entry(table, c->option_index, cc::kEntrySize[key]);
}

// The definition bound here replaces the variant's for as long as the ability runs. The variant
// number itself is untouched, which is what lets ability_end find the way back.
void start_finish(Companion* c, int32_t key) {
  c->state = key;
  c->ability_active = 1;
  companion_parts_clear(c);
  object_bind_definition(c, cc::kAbilityDataNames[key]);
}

void ability_end(Companion* c) {
  c->ability_active = 0;
  c->state = -1;
  companion_parts_clear(c);
  companion_apply_params(c);
}

}  // namespace

void companion_parts_clear(Companion* c) {
  for (ObjectPartArray* parts : {&c->primary_parts, &c->secondary_parts}) {
    if (parts->empty()) continue;
    ObjectPart* end = parts->data() + parts->size();
    // The source range from end to end is empty, so the copy finishes at the start of the array
    // and the resize leaves no parts.
    ObjectPart* kept = object_part_range_copy(end, end, parts->data());
    parts->resize(size_t(kept - parts->data()));
  }
}

void companion_ability_start(Companion* c, uint32_t key) {
  // Cleared before the lookup, so a start that finds no table or entry still drops the hold.
  // Abilities 0, 2 and 5 set it again once their entry is found.
  c->ability_hold = 0;
  CompanionTable table;
  if (!world_services().ability_table_find(key, &table)) return;
  if (key > 5u) return;
  switch (key) {
    case 0: companion_ability0_start(c, table); break;
    case 1: companion_secondary_start(c, table); break;
    case 2: companion_ability2_start(c, table); break;
    case 3: companion_barrage_start(c, table); break;
    case 4: companion_spawn_start(c, table); break;
    default: companion_ring_volley_start(c, table); break;
  }
}

void companion_ability0_start(Companion* c, const CompanionTable& table) {
  const uint8_t* e = start_entry(c, table, 0);
  if (!e) return;
  c->burst_duration = companion_entry_float(e, 1);
  c->burst_respawn_delay = companion_entry_float(e, 2);
  c->burst_pulse_strength = companion_entry_float(e, 3);
  c->burst_final_strength = companion_entry_float(e, 4);
  // The timer counts down from the full interval, so the first pulse comes after a wait and not at
  // once.
  c->burst_pulse_interval = c->burst_pulse_timer = companion_entry_float(e, 5);
  c->ability_hold = 1;
  sound_trigger_at(cc::kBurstSound, &c->position);
  start_finish(c, 0);
}

void companion_ability2_start(Companion* c, const CompanionTable& table) {
  const uint8_t* e = start_entry(c, table, 2);
  if (!e) return;
  c->field_time_left = companion_entry_float(e, 1);
  c->field_burst_value = companion_entry_float(e, 2);
  c->field_respawn_delay = companion_entry_float(e, 4);
  // This timer counts up, unlike the others: starting it at the full period makes the first pulse
  // row post on the first step.
  c->field_pulse_period = c->field_pulse_timer = companion_entry_float(e, 5);
  c->ability_hold = 1;
  c->velocity = Vec4{};
  // Timers of an earlier field would otherwise set off flashes in this one.
  c->flash_timers.clear();
  sound_trigger_at(cc::kFieldSound, &c->position);
  start_finish(c, 2);
}

void companion_barrage_start(Companion* c, const CompanionTable& table) {
  const uint8_t* e = start_entry(c, table, 3);
  if (!e) return;
  c->barrage_duration = companion_entry_float(e, 1);
  c->barrage_interval = c->barrage_timer = companion_entry_float(e, 2);
  c->barrage_count = companion_entry_i32(e, 3);
  start_finish(c, 3);
}

void companion_spawn_start(Companion* c, const CompanionTable& table) {
  const uint8_t* e = start_entry(c, table, 4);
  if (!e) return;
  c->spawner_time_left = companion_entry_float(e, 1);
  c->spawn_interval = c->spawn_timer = companion_entry_float(e, 2);
  start_finish(c, 4);
}

void companion_ring_volley_start(Companion* c, const CompanionTable& table) {
  const uint8_t* e = start_entry(c, table, 5);
  if (!e) return;
  c->ring_duration = companion_entry_float(e, 1);
  c->ring_interval = c->ring_timer = companion_entry_float(e, 2);
  c->ring_count = companion_entry_i32(e, 3);
  c->ring_turn_step = companion_entry_float(e, 4) * cc::kRingTurnUnit;
  c->ability_hold = 1;
  c->velocity = Vec4{};
  // The first ring is thus aimed from the companion's own direction; later rings are turned
  // further by ring_turn_step.
  c->spin_angle = 0.0f;
  start_finish(c, 5);
}

void companion_pulse(Companion* c, float s) {
  world_services().effect_burst_emit(&c->position, cc::kPulseBurstSize, cc::kPulseBurstCount);
  const float step = kind_step();
  // The growth is a rate per unit of time: strength 10 with a step of 0.5 gives 20 times
  // kPulseGrowth. A step of zero gives no growth instead of a division by zero.
  const float growth = step > 0.0f ? (s / step) * cc::kPulseGrowth : 0.0f;
  owned_object_init(world_storage_take(sizeof(HitWave)), &c->position, c->owner, cc::kPulseWaveMode, c, s, growth);
}

void companion_burst_step(Companion* c, float dt) {
  if (c->burst_duration > 0.0f) {
    c->burst_duration -= dt;
    // The step that brings the timer to zero still returns, and the pulse comes on the next one.
    // With duration 1, interval 0.5 and dt 0.25, the timer goes 0.5, 0.25, 0, the third step
    // pulses, the fourth waits again and the fifth ends the ability with the final pulse.
    if (c->burst_pulse_timer > 0.0f) {
      c->burst_pulse_timer -= dt;
      return;
    }
    companion_pulse(c, c->burst_pulse_strength);
    slot_item_post(cc::kBurstPulseRow, &c->position, 0, 0);
    scene_command_at(cc::kBurstCommandA, c->position);
    scene_command_at(cc::kBurstCommandB, c->position);
    c->burst_pulse_timer = c->burst_pulse_interval;
    hub_item6(c->position, cc::kBurstStyle);
    return;
  }
  // State and flag are cleared before the removal is queued, so another update before the
  // companion goes does not run the ending twice.
  c->ability_hold = 0;
  c->ability_active = 0;
  c->state = -1;
  companion_pulse(c, c->burst_final_strength);
  slot_item_post(cc::kBurstEndRow, &c->position, 0, 0);
  scene_command_at(cc::kBurstEndCommandA, c->position);
  scene_command_at(cc::kBurstEndCommandB, c->position);
  respawn_after(c, c->burst_respawn_delay);
  hub_item6(c->position, cc::kBurstEndStyle);
  world_services().entity_queue_removal(c);
}

void companion_secondary_step(Companion* c, float dt) {
  if (c->secondary_time > 0.0f) {
    c->secondary_time -= dt;
    return;
  }
  c->ability_active = 0;
  c->state = -1;
  // The secondary may have gone earlier: its destructor clears this pointer in its primary. No
  // definition has to be restored here, because companion_secondary_start bound none.
  if (c->secondary) {
    slot_item_post(cc::kSecondaryEndRow, &c->position, 0, 0);
    world_services().entity_queue_removal(c->secondary);
    c->secondary = nullptr;
  }
}

void Companion::ability_timeout(float dt) {
  if (ability_timeout_left > 0.0f) {
    ability_timeout_left -= dt;
  } else {
    ability_active = 0;
    state = -1;
  }
}

// Draws the entities around the companion inwards on a spiral. Very close ones that may be hit
// take a hit, and each hit leaves a timer that companion_field_ability later turns into a flash.
void companion_field_push(Companion* c) {
  companion_box_scan(c, c->position, cc::kFieldRadius, cc::kFieldMask, [&](Entity* e) {
    // The vector points from the entity to the companion, so velocity added along it pulls.
    Vec4 d = v4_sub(c->position, e->position);
    const float dist = v4_length(d);
    // Below the epsilon the vector stays unscaled, since dividing by a distance near zero would
    // blow it up.
    if (dist > cc::kHeadingEpsilon) d = v4_mul(d, 1.0f / dist);
    // The scan covers a square, whose corners lie about 1.41 times the radius away; this cuts it
    // down to the circle. Returning true only moves on to the next entity.
    if (dist > cc::kFieldRadius) return true;
    if (dist < e->radius * cc::kFieldInner) {
      // Bit 0x4 must be set and bit 0x2000 clear: flags of 0x24 pass, 0x2004 do not.
      if ((e->flags & 0x2004u) == 0x4u) {
        const HitRecord record{c->owner, c->owner, cc::kFieldHitKind, 0};
        e->hit(&record);
        c->flash_timers.push_back(cc::kFlashTime);
        return true;
      }
      if (dist < 1.0f) return true;
    }
    const Vec4 n = companion_normal_at(c, &c->position);
    // The cross product with the surface normal gives the sideways direction, at right angles to
    // the pull, that bends the path into a spiral.
    Vec4 t = v4_cross(d, n);
    vec4_normalize(&t);
    // A comparison with NaN is false, so NaN needs its own test to end up at the cap; an infinite
    // quotient is caught by the comparison.
    auto capped = [](float q, float cap) { return std::isnan(q) || q > cap ? cap : q; };
    auto spiral = [&](float k) {
      Vec4 u;
      // Blends from straight in to sideways: k = 0 gives d, k = 1 gives t, and k = 0.25 gives
      // three quarters of d and one quarter of t.
      const Vec4 m = v4_add(d, v4_mul(v4_sub(t, d), k));
      vec4_normalize_to(&u, &m);
      return u;
    };
    float s;
    Vec4 u;
    const float d2 = dist * dist;
    // The flag is tested before the type numbers and wins over them. This case and type 14 weaken
    // with the distance, the rest with its square, so at twice the distance the uncapped pull
    // falls to a half or to a quarter. Type 14 alone is pulled straight, without the sideways
    // part.
    if (e->flags & 0x20u) {
      const float q = capped(cc::kPullA / dist, cc::kPullCapK);
      s = q * cc::kPullFactorC;
      u = spiral(cc::kPullFactorB * q);
    } else if (e->type_number == 14) {
      s = capped(cc::kPullA / dist, cc::kPullCapD);
      u = d;
    } else {
      if (e->type_number == 13) s = capped(cc::kPullE / d2, cc::kPullCapK);
      else if (e->type_number == 19) s = capped(cc::kPullG / d2, cc::kPullCapK);
      else s = capped(cc::kPullH / d2, cc::kPullCapI);
      u = spiral(s * cc::kPullFactorF);
    }
    // The pull is added on every call and not scaled by the time step, so its effect over time
    // depends on how often the step runs.
    e->velocity = v4_add(e->velocity, v4_mul(u, s * cc::kFieldPushGain));
    return true;
  });
}

void companion_field_ability(Companion* c, float dt) {
  // Written as a negated comparison so that a NaN time also ends the ability. The same form guards
  // abilities 3, 4 and 5.
  if (!(c->field_time_left > 0.0f)) {
    c->flash_timers.clear();
    c->ability_hold = 0;
    c->ability_active = 0;
    c->state = -1;
    companion_pulse(c, c->field_burst_value);
    scene_command_at(cc::kBurstEndCommandA, c->position);
    scene_command_at(cc::kBurstCommandB, c->position);
    respawn_after(c, c->field_respawn_delay);
    hub_item(c->position, cc::kEndColour, cc::kEndColour, cc::kFlashAlpha, cc::kEndTail, cc::kFlashAlpha,
             cc::kFlashTail);
    sound_trigger_at(cc::kFieldEndSound, &c->position);
    world_services().entity_queue_removal(c);
    return;
  }
  const float step = kind_step();
  int32_t n = 2;
  float g = cc::kParticleSpeed;
  bool flash = false;
  for (float& timer : c->flash_timers) {
    timer -= step;
    // A timer flashes once, on the step in which it runs out. It is then set to the spent mark,
    // and the next subtraction takes it below the mark, where the second test fails. Spent timers
    // stay in the vector until it is cleared.
    if (!(timer > 0.0f) && timer > cc::kFlashSpent) {
      timer = cc::kFlashSpent;
      flash = true;
      // For the step of the flash, the particle count rises from 2 to 60 and their speed changes
      // as well.
      n = 60;
      g = cc::kFlashParticleSpeed;
    }
  }
  if (flash) {
    world_services().effect_burst_at(&c->local_matrix, cc::kFieldFlashBurst, 0.0f);
    hub_item(c->position, cc::kFlashColour, cc::kFlashColour, cc::kFlashAlpha, cc::kFlashTail, cc::kFlashTail,
             cc::kFlashAlpha);
  }
  c->field_pulse_timer += dt;
  if (!(c->field_pulse_timer < c->field_pulse_period)) {
    slot_item_post(cc::kFieldPulseRow, &c->position, 0, 0);
    c->field_pulse_timer = 0.0f;
  }
  c->field_time_left -= dt;
  companion_field_push(c);
  c->spin_angle += cc::kWanderPeriod;
  // The matrix's third row serves as the direction of the particles and its fourth as their
  // starting point.
  const float* row2 = c->local_matrix.m[2];
  const float* row3 = c->local_matrix.m[3];
  const Vec4 axis{row2[0], row2[1], row2[2], row2[3]};
  const Vec4 origin{row3[0], row3[1], row3[2], row3[3]};
  for (int32_t i = 0; i < n; ++i) {
    Vec4 v = v4_mul(axis, g);
    // Separate statements fix the order of the three draws from the shared generator. The first
    // goes to z and the last to x, so reordering them changes the particles.
    const float k1 = float(mt19937_next(&game_random())) * cc::kDrawScale;
    const float k2 = float(mt19937_next(&game_random())) * cc::kDrawScale;
    const float k3 = float(mt19937_next(&game_random())) * cc::kDrawScale;
    v.x += cc::kParticleSpread * g * k3;
    v.y += cc::kParticleSpread * g * k2;
    v.z += cc::kParticleSpread * g * k1;
    Vec4 colour;
    // The fraction stays below 1: two particles get 0 and 0.5, sixty get steps of one sixtieth.
    world_services().wave_vectors_compute(&colour, &origin, float(i) / float(n), 1, 1.0f);
    effect_request_post(&origin, &v, &colour);
  }
}

void companion_barrage_step(Companion* c, float dt) {
  if (!(c->barrage_duration > 0.0f)) {
    ability_end(c);
    return;
  }
  c->barrage_duration -= dt;
  if (c->barrage_timer > 0.0f) {
    c->barrage_timer -= dt;
    return;
  }
  // Reset before the scan, so a salvo that finds no target also waits a full interval.
  c->barrage_timer = c->barrage_interval;
  int32_t shots_left = c->barrage_count;
  // Targets are taken in scan order, not by distance, with one shot each. With a count of 3 and
  // five suitable entities, the first three are shot at and returning false ends the scan.
  companion_box_scan(c, c->position, cc::kBarrageHalfSize, cc::kBarrageMask, [&](Entity* e) {
    if (e->type_number == cc::kBarrageSkipType) return true;
    Vec4 u = v4_sub(e->position, c->position);
    vec4_normalize(&u);
    companion_fire_projectile(c->owner, &c->position, &c->velocity, &u, cc::kBarrageShotVariant, 0,
                              cc::kWeaponSpeed);
    shots_left -= 1;
    if (shots_left == 0) {
      sound_trigger_at(cc::kBarrageSound, &c->position);
      return false;
    }
    return true;
  });
}

void companion_spawn_step(Companion* c, float dt) {
  if (!(c->spawner_time_left > 0.0f)) {
    ability_end(c);
    return;
  }
  c->spawner_time_left -= dt;
  // The step that uses up the timer still returns; the charge appears on the following one.
  if (c->spawn_timer > 0.0f) {
    c->spawn_timer -= dt;
    return;
  }
  // An overlap charge (variant 0) where the companion stands; the timer and
  // the sound come also when there was no storage for it.
  if (void* storage = world_storage_take(sizeof(Kind36), std::nothrow)) kind36_init(storage, &c->position, 0);
  c->spawn_timer = c->spawn_interval;
  sound_trigger_at(cc::kSpawnSound, &c->position);
}

void companion_ring_volley_step(Companion* c, float dt) {
  if (!(c->ring_duration > 0.0f)) {
    // ability_end does not touch the hold, so it has to be released here.
    c->ability_hold = 0;
    ability_end(c);
    return;
  }
  c->ring_duration -= dt;
  // ring_fired forces at least one step of pause after a volley: even with an interval of 0,
  // volleys come on every other step at most.
  if (c->ring_timer > 0.0f || c->ring_fired == 1) {
    c->ring_timer -= dt;
    c->ring_fired = 0;
    return;
  }
  const int32_t n = c->ring_count;
  const float step = cc::kFullTurn / float(n);
  const Vec4 normal = companion_normal_at(c, &c->position);
  if (n >= 0) {
    float offset = 0.0f;
    for (int32_t i = 0; i <= n; ++i) {
      Mat44 m;
      // Turning about the surface normal fans the shots out around the companion; with a count of
      // 4, neighbours are a quarter of kFullTurn apart.
      rotation_from_axis_angle(&m, &normal, offset + c->spin_angle);
      Vec4 d;
      vec4_transform_mat4(&d, &c->direction, &m);
      companion_fire_projectile(c->owner, &c->position, &c->velocity, &d, cc::kRingShotVariant, 0,
                                cc::kWeaponSpeed);
      offset += step;
    }
  }
  sound_trigger_at(cc::kRingSound, &c->position);
  // Each volley starts a little further round than the last. The fused operation rounds once, so a
  // separate multiplication and addition could give a slightly different angle.
  c->spin_angle = std::fma(c->ring_turn_step, cc::kRingTurnScale, c->spin_angle);
  c->ring_fired = 1;
  c->ring_timer = c->ring_interval;
}

namespace {

void run_ability(Companion* c, float dt) {
  // The cast turns the idle state -1 into a large number, which falls to the default and does
  // nothing.
  switch (uint32_t(c->state)) {
    case 0: companion_burst_step(c, dt); break;
    case 1: companion_secondary_step(c, dt); break;
    case 2: companion_field_ability(c, dt); break;
    case 3: companion_barrage_step(c, dt); break;
    case 4: companion_spawn_step(c, dt); break;
    case 5: companion_ring_volley_step(c, dt); break;
    default: break;
  }
}

}  // namespace

// update() calls run_ability directly, so overriding this method does not change what update()
// runs.
void Companion::ability_step(float dt) { run_ability(this, dt); }

void Companion::update() {
  const float dt = kind_step();
  // With the flag off or no owner, active keeps its last value.
  if (world_services().companion_contact_flag() && owner)
    active = object_find_in_radius(&owner->position, owner->radius);
  // While stunned the companion neither selects a movement nor runs its ability, so the ability's
  // timers stand still and resume afterwards.
  if (!stunned) {
    companion_move_select(this, dt);
    if (active) {
      tick_timer -= dt;
      if (variant == 3) companion_volley(this, dt);
    }
    // Runs after the movement, so pulses and shots start from the new position, and does not
    // depend on active.
    if (ability_active) run_ability(this, dt);
    entity_grid_query_job(this, radius * cc::kQueryRadiusFactor, 1.0f);
    return;
  }
  if (stun_timer > 0.0f) {
    stun_timer -= dt;
    // With three or more clinging, the end of the timer does not free the companion;
    // companion_cling_remove does so once the count is down to 2.
    if (stun_timer < 0.0f && uint32_t(cling_count) <= 2u) stunned = 0;
  }
  stun_step_count += 1;
  // The burst comes when the counter reaches 6, 12, 18 and so on.
  if (stun_step_count % 6u == 0)
    world_services().effect_burst_emit(&position, cc::kStunBurstSize, cc::kStunBurstCount);
}

}  // namespace vantor
