/*
 * Runs a drifter's life and keeps the counts in the shared drifter_group. The constructor adds to
 * the counts and copies the group's marking state into the drifter; update ages it, tints its
 * colours from base_colour and queues its removal once life drops below zero; hit lowers the
 * counts and passes the kill on. Drifters made while marking is on form the marked set, which hit
 * reports as cleared only if the group is armed and no marked drifter was lost.
 */
#include "entities/script_objects/drifter.h"

#include <cmath>
#include <new>

#include "entities/entity/entity_kill.h"
#include "entities/kinds/kind_common.h"
#include "entities/script_objects/constants.h"
#include "entities/world/definition_binding.h"
#include "entities/world_services.h"

namespace vantor {

namespace so = script_object_constants;

DrifterGroup drifter_group;

Drifter::Drifter(const Vec4* at, const float c[4]) : Entity(at, so::kDrifterType, so::kDrifterDataName) {
  flags |= so::kDrifterFlags;
  radius = so::kDrifterRadius;
  velocity = Vec4{0.0f, so::kDrifterSpeed, 0.0f, 0.0f};
  entity_activate_kind(this);
  scale_x = scale_y = scale_z = so::kDrifterScale;
  for (float* slot : {colour, colour_b, colour_c, colour_d, base_colour}) colour_set(slot, c);
  age = 0.0f;
  life = so::kDrifterLife;
  marked = drifter_group.marking;
  drifter_group.drifter_count += 1;
  if (marked) drifter_group.marked_count += 1;
}

Drifter* drifter_setup(void* storage, const Vec4* position, const float colour[4]) {
  return new (storage) Drifter(position, colour);
}

void Drifter::update() {
  const float dt = world_services().step_length();
  age += dt;
  life -= dt;
  if (life < 0.0f) {
    if (marked) drifter_group.marked_lost = 1;
    world_services().entity_queue_removal(this);
    return;
  }
  const float c = so::kDrifterAmplitude, e = so::kDrifterTop, t = so::kDrifterPhaseTime;
  float f;
  // The end of life is tested first, so a drifter that is both young and near its end blinks. In
  // this branch a life of 0.1 gives |sin 0.8|, about 0.72 of the base colour.
  if (life < t) {
    const float v = c * float(std::fabs(std::sin(double(life * so::kDrifterBlinkRate))));
    f = v > 0.0f ? v : so::kDrifterLow;
    if (v - c >= 0.0f) f = e;
  } else if (age < t) {
    const float v = c * float(std::fabs(std::sin(double(age * so::kDrifterPulseRate))));
    f = 1.0f - v >= 0.0f ? so::kDrifterPulseFloor : v;
    if (v - c >= 0.0f) f = e;
  } else {
    for (float* slot : {colour, colour_b, colour_c, colour_d}) colour_set(slot, base_colour);
    return;
  }
  const float scaled[4] = {f * base_colour[0], f * base_colour[1], f * base_colour[2], base_colour[3]};
  for (float* slot : {colour, colour_b, colour_c, colour_d}) colour_set(slot, scaled);
}

void Drifter::hit(const HitRecord* record) {
  DrifterGroup& g = drifter_group;
  if (record->kind != 0 && marked) {
    g.marked_count -= 1;
    if (!g.marked_lost && g.armed && g.marked_count == 0) g.cleared = 1;
  }
  // A marked drifter hit with kind 0 counts as lost, which bars cleared for as long as the flag
  // stays set.
  if (record->kind == 0 && marked) g.marked_lost = 1;
  g.drifter_count -= 1;
  const int32_t n = g.drifter_count;
  // From 13 drifters a hit leaves 12, a multiple of 6, and passes no option; the next leaves 11
  // and passes kKillNoReward. Zero left counts as a multiple too.
  const uint32_t options = n % so::kDrifterRewardEvery > 0 ? entity_constants::kKillNoReward : 0u;
  entity_kill(this, record, options);
}

void drifter_group_reset() { drifter_group = DrifterGroup{}; }
void drifter_group_start_marking() {
  drifter_group.marking = 1;
  drifter_group.armed = 1;
}
// Drifters already marked stay marked and the group stays armed, so the set can still be cleared
// afterwards.
void drifter_group_stop_marking() { drifter_group.marking = 0; }
void drifter_group_arm() { drifter_group.armed = 1; }

}  // namespace vantor
