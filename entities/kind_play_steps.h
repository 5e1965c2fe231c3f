// What play asks of the entity kinds as groups: the kind-wide step routines
// run once per play step, and the per-play flags and counters of two entity
// groups that play start clears. The kinds come with their modules; until
// then the steps have nothing to step.
#pragma once

#include <cstdint>

namespace vantor {

// The large world-object kind, the tethered and linked pairs' crossings, the
// pickups' attraction, and one kind of the fourth and of the sixth group, in
// the order play steps them.
void kind_step_a();
void kind_step_b();
void kind_step_c();
void kind_step_d();
void kind_step_e();

// The sixth group's three per-play words.
extern int32_t play_words_group6[3];
// The third group's four per-play bytes and two words; the first byte is the
// game-wide flag a play's results copy.
extern uint8_t play_flags_group3[4];
extern int32_t play_words_group3[2];

void play_flags_reset_a();
void play_flags_reset_b();

}  // namespace vantor
