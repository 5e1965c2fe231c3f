/*
 * Draws random values from small records that keep both their range and the last value. The draw
 * functions store a new range and pass it to the matching redraw, and the init functions do the
 * same but return the record. A range with no width gives a fixed value and takes nothing from the
 * generator, so whether a range is empty affects the sequence later draws see. Integer and stepped
 * ranges leave out their upper end.
 */
#include "render/random/random_records.h"

#include "platform/maths/float_convert.h"
#include "render/random/random_constants.h"
#include "render/resources/constants.h"

namespace vantor {

namespace {

// A null generator means the shared game generator, so such a draw also advances the sequence the
// rest of the game uses.
RandomMt19937* generator_or_game(RandomMt19937* generator) { return generator ? generator : &game_random(); }

// The stepped value of a range whose draw is due.
float triple_float_value(const RandomTripleFloat* r, RandomMt19937* generator) {
  // The range becomes whole steps: low 0.5, high 2 and steps 4 give 2 to 8, k falls in 2 to 7, and
  // the result lies between 0.5 and 1.75.
  const int32_t lo = float_to_int32_saturating(r->low * r->steps);
  const int32_t hi = float_to_int32_saturating(r->high * r->steps);
  int32_t k = lo;
  // Different bounds can still land on one step: 0.1 and 0.11 at 4 steps both become 0. The test
  // then avoids a modulo by zero, and no output is taken.
  if (lo != hi) {
    const uint32_t w = mt19937_next(generator);
    // Unsigned arithmetic keeps a width beyond the int32_t range from overflowing. With lo -3, hi
    // 2 and w 9, 9 % 5 = 4 gives 1.
    k = int32_t(uint32_t(lo) + w % (uint32_t(hi) - uint32_t(lo)));
  }
  return float(k) / r->steps;
}

// Has to be checked before triple_float_value, which divides by steps.
bool triple_float_fixed(const RandomTripleFloat* r) { return r->steps == 0.0f || r->low == r->high; }

}  // namespace

// Resets the range along with the value.
void random_range_float_clear(RandomRangeFloat* record) { *record = RandomRangeFloat{}; }
void random_range_int_clear(RandomRangeInt* record) { *record = RandomRangeInt{}; }
void random_triple_float_clear(RandomTripleFloat* record) { *record = RandomTripleFloat{}; }

float random_range_float_redraw(RandomRangeFloat* record, RandomMt19937* generator) {
  // No spread means no draw. Otherwise base 10, spread 2 and a fraction of -0.5 give 9.
  if (record->spread == 0.0f) {
    record->value = record->base;
    return record->value;
  }
  const float u = random_signed_fraction(mt19937_next(generator_or_game(generator)));
  const float t = record->spread * u;
  record->value = t + record->base;
  return record->value;
}

float random_triple_float_redraw(RandomTripleFloat* record, RandomMt19937* generator) {
  record->value = triple_float_fixed(record) ? record->low : triple_float_value(record, generator_or_game(generator));
  return record->value;
}

// Unlike the plain redraw, a fixed range gives 0 here, not low.
float random_triple_float_redraw_scaled(RandomTripleFloat* record, RandomMt19937* generator) {
  if (triple_float_fixed(record)) {
    record->value = 0.0f;
    return 0.0f;
  }
  RandomMt19937* g = generator_or_game(generator);
  // A further output is taken and dropped after the value; removing that call would shift later
  // draws from the same generator.
  record->value = triple_float_value(record, g);
  (void)mt19937_next(g);
  // The factor is the mesh edge's low value.
  record->value = record->value * resource_constants::kMeshEdgeLow;
  return record->value;
}

int32_t random_range_int_redraw(RandomRangeInt* record, RandomMt19937* generator) {
  // Equal bounds would make the width 0 and the modulo undefined.
  if (record->low == record->high) {
    record->value = record->low;
    return record->value;
  }
  const uint32_t w = mt19937_next(generator_or_game(generator));
  const uint32_t width = uint32_t(record->high) - uint32_t(record->low);
  // With low 3, high 7 and w 10, 10 % 4 = 2 gives 5; high itself is not reached.
  record->value = int32_t(uint32_t(record->low) + w % width);
  return record->value;
}

uint32_t random_count_int_redraw(RandomCountInt* record, RandomMt19937* generator) {
  if (record->count == 0) {
    record->value = record->base;
    return record->value;
  }
  const uint32_t w = mt19937_next(generator_or_game(generator));
  // Gives base up to base + count - 1: base 5, count 3 and w 10 give 6.
  record->value = record->base + w % record->count;
  return record->value;
}

float random_range_float_draw(RandomRangeFloat* record, float base, float spread, RandomMt19937* generator) {
  // The new range stays in the record, so a later redraw uses it too.
  record->base = base;
  record->spread = spread;
  return random_range_float_redraw(record, generator);
}

RandomRangeFloat* random_range_float_init(RandomRangeFloat* record, float base, float spread,
                                          RandomMt19937* generator) {
  (void)random_range_float_draw(record, base, spread, generator);
  // The record already holds a drawn value, so initialising a range with width advances the
  // generator.
  return record;
}

int32_t random_range_int_draw(RandomRangeInt* record, int32_t low, int32_t high, RandomMt19937* generator) {
  record->low = low;
  record->high = high;
  return random_range_int_redraw(record, generator);
}

RandomRangeInt* random_range_int_init(RandomRangeInt* record, int32_t low, int32_t high, RandomMt19937* generator) {
  (void)random_range_int_draw(record, low, high, generator);
  return record;
}

// The second number is a count of values, not an upper bound as in random_range_int_draw.
uint32_t random_count_int_draw(RandomCountInt* record, uint32_t base, uint32_t count, RandomMt19937* generator) {
  record->base = base;
  record->count = count;
  return random_count_int_redraw(record, generator);
}

RandomCountInt* random_count_int_init(RandomCountInt* record, uint32_t base, uint32_t count,
                                      RandomMt19937* generator) {
  (void)random_count_int_draw(record, base, count, generator);
  return record;
}

float random_triple_float_draw(RandomTripleFloat* record, float low, float high, float steps,
                               RandomMt19937* generator) {
  record->low = low;
  record->high = high;
  // steps is the number of steps per unit: 4 gives multiples of 0.25, and 0 pins the value to low.
  record->steps = steps;
  return random_triple_float_redraw(record, generator);
}

RandomTripleFloat* random_triple_float_init(RandomTripleFloat* record, float low, float high, float steps,
                                            RandomMt19937* generator) {
  (void)random_triple_float_draw(record, low, high, steps, generator);
  return record;
}

}  // namespace vantor
