#include "game/award_check.h"

namespace vantor {

// No award set is loaded yet, so there is nothing to evaluate.
void award_check_step(int32_t user) {}

}  // namespace vantor
