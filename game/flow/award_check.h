// The per-step award check of the current user.
#pragma once

#include <cstdint>

namespace vantor {

// Clears the award-check flag early in every fixed step with a selected
// user; changes to the player records during the step raise it again.
void award_check_flag_clear();
// Evaluates the award set when something raised the award-check flag.
void award_check_step(int32_t user);

}  // namespace vantor
