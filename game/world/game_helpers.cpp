/*
 * Draws a bounded random integer and computes a scaled reciprocal.
 */
#include "game/world/game_helpers.h"

#include <cmath>

#include "game/play/play_constants.h"

namespace vantor {

namespace pc = play_constants;

int32_t random_int_range(RandomMt19937* generator, int32_t min, int32_t max) {
  if (min == max) return min;
  const uint32_t r = mt19937_next(generator);
  // Unsigned subtraction keeps spans wider than int32_t defined: from -2000000000 to 2000000000 n
  // is 4000000000.
  const uint32_t n = uint32_t(max) - uint32_t(min);
  return int32_t(uint32_t(min) + r % n);
}

float reciprocal_scale(float x) {
  const float q = pc::kReciprocalA / x;
  return q * pc::kReciprocalB;
}

}  // namespace vantor
