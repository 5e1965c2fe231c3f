#include "game/flow/award_check.h"

#include "data/records/player_record_statistics.h"

namespace vantor {

// The award-check flag is the records' statistics step flag.
void award_check_flag_clear() { statistics_step_flag_lower(); }

// No award set is loaded yet, so there is nothing to evaluate.
void award_check_step(int32_t user) {}

}  // namespace vantor
