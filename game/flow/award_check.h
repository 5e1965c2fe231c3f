// The per-step award check: when something raised stats_changed
// during a fixed step, every award of the loaded award set is evaluated for
// player slot 0 at the step's end (and directly after a record load).
#pragma once

#include <cstdint>
#include <vector>

#include "game/flow/award_rewards.h"

namespace vantor {

class AwardProgress;

// One award of the set: its id, what measures its progress (none: 0.0), the
// reward it grants once complete (none: nothing is called) and whether a
// grown progress short of complete is announced.
struct Award {
  uint32_t id = 0;
  AwardProgress* provider = nullptr;
  Reward* action = nullptr;
  uint8_t notify_progress = 0;
};

// The awards skipped once complete, then those always evaluated. A null
// element stands for a definition whose handle went stale: id 0, no data.
struct AwardSet {
  std::vector<const Award*> until_complete;
  std::vector<const Award*> always;
};

// The award set in use: one installed in the program, else the loaded one
// (award_set_loaded); null while there is neither.
AwardSet* award_set_installed();
const AwardSet* award_set_in_use();
void award_set_install(AwardSet* set);

// award_evaluate: asks the provider for the slot's progress, stores a grown
// progress in the slot's record, grants the reward with the rows once the
// progress is 1.0 or more (or not a number), or announces a grown progress
// short of it when the award asks; answers the progress.
float award_evaluate(const Award* award, int32_t slot, uint32_t award_id, RewardRowList* rows);
// award_set_evaluate: the first list's awards not yet complete, then every
// award of the second; the lists' sizes are read again after each award.
void award_set_evaluate(const AwardSet* set, int32_t slot, RewardRowList* rows);

// Evaluates the award set at once for the slot's record, the grants' rows
// going to pending_result_lines (the results commits).
void player_award_lines_collect(int32_t slot);

// Clears the award-check flag early in every fixed step with a selected
// user; changes to the player records during the step raise it again.
void award_check_flag_clear();
// Evaluates the award set for slot 0 when the flag rose during the step.
void award_check_step(int32_t user);

}  // namespace vantor
