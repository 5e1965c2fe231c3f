// Random-value records: a range kept with the last value drawn from it.
// Every draw takes the next word of a generator, the game-wide one unless
// the caller names another (a worker's own generator, for instance).
#pragma once

#include <cstdint>

#include "platform/maths/random.h"

namespace vantor {

// value = base + spread x a signed unit draw.
struct RandomRangeFloat {
  float value = 0.0f;
  float base = 0.0f;
  float spread = 0.0f;
};

// value in [low, high).
struct RandomRangeInt {
  int32_t value = 0;
  int32_t low = 0;
  int32_t high = 0;
};

// value in [base, base + count).
struct RandomCountInt {
  uint32_t value = 0;
  uint32_t base = 0;
  uint32_t count = 0;
};

// value a multiple of 1 / steps in [low, high).
struct RandomTripleFloat {
  float value = 0.0f;
  float low = 0.0f;
  float high = 0.0f;
  float steps = 1.0f;
};

void random_range_float_clear(RandomRangeFloat* record);
void random_range_int_clear(RandomRangeInt* record);
// value, low and high 0.0, steps 1.0.
void random_triple_float_clear(RandomTripleFloat* record);

// A spread equal to 0.0 answers base without a draw.
float random_range_float_redraw(RandomRangeFloat* record, RandomMt19937* generator = nullptr);
// steps 0.0 or low equal to high answers low without a draw.
float random_triple_float_redraw(RandomTripleFloat* record, RandomMt19937* generator = nullptr);
// The redraw, then one more (unused) word, then the value times the scale
// factor; steps 0.0 or low equal to high answers 0.0 without a draw.
float random_triple_float_redraw_scaled(RandomTripleFloat* record, RandomMt19937* generator = nullptr);
// low equal to high answers low without a draw; otherwise low plus the word
// modulo the unsigned width, wrapped (high below low is not confined).
int32_t random_range_int_redraw(RandomRangeInt* record, RandomMt19937* generator = nullptr);
// count 0 answers base without a draw.
uint32_t random_count_int_redraw(RandomCountInt* record, RandomMt19937* generator = nullptr);

// The range stored as given, then the redraw of its kind: the draw forms
// answer the value, the init forms the record.
float random_range_float_draw(RandomRangeFloat* record, float base, float spread, RandomMt19937* generator = nullptr);
RandomRangeFloat* random_range_float_init(RandomRangeFloat* record, float base, float spread,
                                          RandomMt19937* generator = nullptr);
int32_t random_range_int_draw(RandomRangeInt* record, int32_t low, int32_t high, RandomMt19937* generator = nullptr);
RandomRangeInt* random_range_int_init(RandomRangeInt* record, int32_t low, int32_t high,
                                      RandomMt19937* generator = nullptr);
uint32_t random_count_int_draw(RandomCountInt* record, uint32_t base, uint32_t count,
                               RandomMt19937* generator = nullptr);
RandomCountInt* random_count_int_init(RandomCountInt* record, uint32_t base, uint32_t count,
                                      RandomMt19937* generator = nullptr);
float random_triple_float_draw(RandomTripleFloat* record, float low, float high, float steps,
                               RandomMt19937* generator = nullptr);
RandomTripleFloat* random_triple_float_init(RandomTripleFloat* record, float low, float high, float steps,
                                            RandomMt19937* generator = nullptr);

}  // namespace vantor
