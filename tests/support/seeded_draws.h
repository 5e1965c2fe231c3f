// A small linear congruential generator for the seeded tables of cases:
// next(n) draws from 0 to n - 1, the same sequence on every machine.
#pragma once

#include <cstdint>

namespace vantor::test {

struct SeededDraws {
  uint32_t state;
  uint32_t operator()(uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  }
};

}  // namespace vantor::test
