/*
 * Forwards the kind-wide steps to the modules that hold the kinds, and zeroes the per-play words
 * and flags defined here; steps d and e are empty.
 */
#include "entities/kind_play_steps.h"

#include "entities/collectibles/pickup.h"
#include "entities/kinds/linked/linked_node.h"
#include "entities/kinds/linked/tethered_pair.h"
#include "entities/large_world_object.h"

namespace vantor {

int32_t play_words_group6[3] = {};
uint8_t play_flags_group3[4] = {};
int32_t play_words_group3[2] = {};

void kind_step_a() { large_objects_step(); }
// The kind 16 crossings are stepped before the kind 43 pairs.
void kind_step_b() {
  kind16_crossing_step();
  entity_kind43_pair_pass();
}
void kind_step_c() { pickup_attract_step(); }
void kind_step_d() {}
void kind_step_e() {}

void play_flags_reset_a() {
  for (int32_t& w : play_words_group6) w = 0;
}

void play_flags_reset_b() {
  for (uint8_t& b : play_flags_group3) b = 0;
  for (int32_t& w : play_words_group3) w = 0;
}

}  // namespace vantor
