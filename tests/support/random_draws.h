// How many words of game_random a call takes: the generator's state before
// the call is stepped until it matches the state after it (at most `limit`
// words).
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/maths/random.h"

namespace vantor::test {

template <class Call>
uint32_t game_random_draws(Call call, uint32_t limit = 100000) {
  RandomMt19937 before = game_random();
  call();
  uint32_t n = 0;
  while (std::memcmp(&before, &game_random(), sizeof before) != 0 && n < limit) {
    (void)mt19937_next(&before);
    ++n;
  }
  return n;
}

}  // namespace vantor::test
