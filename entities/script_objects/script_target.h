// The script target (type 68): scripts place groups of them, each group
// under one id number. A target appears, pulses, announces its group once it
// has been there a while, blinks as its time runs out and then leaves,
// telling the scripts its group expired; a hit tells them which group was
// hit by which player. Each group is announced, warned of and reported
// expired once, however many targets it has.
#pragma once

#include <cstdint>

#include "entities/entity/entity.h"

namespace vantor {

class ScriptTarget : public Entity {
 public:
  // script_target_setup.
  ScriptTarget(const Vec4* position, const Vec4* colour, int32_t id_number);

  // script_target_update.
  void update() override;
  // script_target_animate: the edge and the pulse, also while appearing.
  void post_update() override;
  // The shared wall bounce.
  void on_contact(const Vec4* normal) override;
  // script_target_on_hit.
  void kill(const HitRecord* record) override;

  float pulse_phase;
  float life;
  int32_t id_number;
  Vec4 base_colour;
};

// Storage for one script target.
ScriptTarget* script_target_allocate();
// Sets a target up at the position in the colour (an alpha of 0 makes it
// start hidden), in the group of the id number.
ScriptTarget* script_target_setup(ScriptTarget* object, const Vec4* position, const Vec4* colour, int32_t id_number);

// The highest id number whose expiry, announcement and warning were
// reported; a game's start clears them.
struct ScriptTargetCounters {
  int32_t expiry = 0;
  int32_t announce = 0;
  int32_t warning = 0;
};
extern ScriptTargetCounters script_target_counters;
// Gives every sixth target on fields that ask for it no glow flag.
extern int32_t script_target_glow_counter;
void script_target_reset_counters();

}  // namespace vantor
