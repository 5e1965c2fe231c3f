// What the two linked kinds (16 and 43) share: the test that finds the
// participant that passed through the band between a pair's nodes since the
// last step, and the chain of quick crossings with its rising sounds.
#pragma once

#include <cstdint>

#include "entities/world/world_object.h"

namespace vantor {

class Participant;

struct PairBand {
  Vec4 a, b;              // the two nodes now
  Vec4 a_prior, b_prior;  // and at the start of the step
  WorldObject* hint;      // whose surface word the field's queries take
  float half_width;
};

// The first participant of target_list (not queued, on the pair's face of
// the field, between the two ends) that was on one side of the band at the
// start of the step and is not wholly on that side now; null when none, or
// when the nodes are less than 1 apart.
Participant* pair_band_crosser(const PairBand& band);

// A crossing's link in the chain of play entry 0: the count starts again
// after a pause of more than 1 s or a chain of five; sounds 64 to 68 by the
// count, at the point. Nothing without the entry.
void pair_chain_sound(const Vec4* at);

}  // namespace vantor
