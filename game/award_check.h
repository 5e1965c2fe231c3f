// The per-step award check of the current user.
#pragma once

#include <cstdint>

namespace vantor {

// Evaluates the award set when something raised the award-check flag.
void award_check_step(int32_t user);

}  // namespace vantor
