// The game's one kind of random generator, the 32-bit Mersenne Twister
// MT19937 (2002 seeding), and the helpers that turn its words into signed
// fractions and random vectors. Not thread-safe: one user at a time.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

struct RandomMt19937 {
  uint32_t words[624];
  int32_t index;
};

namespace random_detail {
// The game's generator; here so that game_random, asked for many times a
// frame, inlines.
extern RandomMt19937 game_generator;
}  // namespace random_detail

// The shared generator of the whole game, rewound (not seeded) on first use.
inline RandomMt19937& game_random() { return random_detail::game_generator; }
// The start-up table's entry: the shared generator rewound.
void game_random_init();

void mt19937_rewind(RandomMt19937* gen);
void mt19937_seed(RandomMt19937* gen, uint32_t seed);
// As mt19937_seed, the same words drawn after it, but the seeding's work is
// put off to the first draw: for a generator seeded often and seldom drawn.
void mt19937_seed_deferred(RandomMt19937* gen, uint32_t seed);
uint32_t mt19937_next(RandomMt19937* gen);

// One word as a signed fraction in [-1, +1].
float random_signed_fraction(uint32_t word);
float random_float_scaled(RandomMt19937* gen, float scale);
// One word as a fraction in [0, 1), times the limit.
float random_float_upto(RandomMt19937* gen, float limit);
// Draws z, then y, then x; w = 0.
void random_vector(Vec4* out, RandomMt19937* gen, float scale);
// The same three draws as fractions in [0, 1] times the scale: never negative.
void random_vector_positive(Vec4* out, RandomMt19937* gen, float scale);
// lo + (one word mod (hi - lo)) in unsigned arithmetic; lo without a draw
// when the two are equal.
uint32_t random_uint_range(RandomMt19937* gen, uint32_t lo, uint32_t hi);
// The C runtime's generator, one seed per thread (starting at 1):
// seed = seed * 214013 + 2531011, answering (seed >> 16) & 0x7FFF.
void runtime_srand(uint32_t seed);
int32_t runtime_rand();
// Uniform inside the ball of the radius (rejection), w = 0.
void random_vector_in_sphere(Vec4* out, RandomMt19937* gen, float radius);

}  // namespace vantor
