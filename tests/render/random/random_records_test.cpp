// The random-value records' store-then-draw and init forms over the edge
// cases of their ranges: each row's value and how many words it took.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "render/random/random_records.h"

namespace vantor {
namespace {

// One case of the table. A case that makes no choice ignores the word passed to want and returns a
// constant, while the others work their value out from that word, so the test never has to run the
// draw twice.
struct Row {
  std::string what;
  // Runs the draw on the generator and answers the value as a double.
  std::function<double(RandomMt19937*)> draw;
  // The expected value from the first word the generator would give.
  std::function<double(uint32_t)> want;
  // Generator words the draw must use up, 0 or 1 in this table. A range holding a single value can
  // still cost one: -4 to -3 and a count of 1 both take a word.
  int32_t words;
};

TEST(RandomRecordDraws, EachFormStoresItsRangeAndTakesWordsOnlyForAChoice) {
  // The rows capture these four records by reference and share them, so after the loop each holds
  // the range of the last row that used it. The checks at the end depend on that row order.
  RandomRangeFloat f;
  RandomRangeInt i;
  RandomCountInt n;
  RandomTripleFloat t;
  // In the wrapping row the span 5 - 10 becomes 4294967291 as unsigned. A word of 4294967290 is
  // below it and stays as it is, and adding 10 wraps round to 4.
  const Row rows[] = {
      {"float spread 0.0", [&](RandomMt19937* g) { return random_range_float_draw(&f, 2.5f, 0.0f, g); },
       [](uint32_t) { return 2.5; }, 0},
      {"float spread -0.0", [&](RandomMt19937* g) { return random_range_float_draw(&f, -1.0f, -0.0f, g); },
       [](uint32_t) { return -1.0; }, 0},
      {"float spread 2", [&](RandomMt19937* g) { return random_range_float_init(&f, 1.0f, 2.0f, g)->value; },
       [](uint32_t w) { return double(2.0f * random_signed_fraction(w) + 1.0f); }, 1},
      {"int low = high", [&](RandomMt19937* g) { return random_range_int_draw(&i, 7, 7, g); },
       [](uint32_t) { return 7.0; }, 0},
      {"int 0 and 0", [&](RandomMt19937* g) { return random_range_int_init(&i, 0, 0, g)->value; },
       [](uint32_t) { return 0.0; }, 0},
      {"int high = low + 1", [&](RandomMt19937* g) { return random_range_int_draw(&i, -4, -3, g); },
       [](uint32_t) { return -4.0; }, 1},
      {"int [3, 10)", [&](RandomMt19937* g) { return random_range_int_draw(&i, 3, 10, g); },
       [](uint32_t w) { return double(3 + int32_t(w % 7u)); }, 1},
      {"int high below low wraps", [&](RandomMt19937* g) { return random_range_int_draw(&i, 10, 5, g); },
       [](uint32_t w) { return double(int32_t(10u + w % uint32_t(5 - 10))); }, 1},
      {"count 0", [&](RandomMt19937* g) { return random_count_int_draw(&n, 9, 0, g); },
       [](uint32_t) { return 9.0; }, 0},
      {"count 1", [&](RandomMt19937* g) { return random_count_int_init(&n, 9, 1, g)->value; },
       [](uint32_t) { return 9.0; }, 1},
      {"count 5", [&](RandomMt19937* g) { return random_count_int_draw(&n, 100, 5, g); },
       [](uint32_t w) { return double(100u + w % 5u); }, 1},
      {"triple lo = hi", [&](RandomMt19937* g) { return random_triple_float_draw(&t, 0.1f, 0.15f, 10.0f, g); },
       [](uint32_t) { return double(1.0f / 10.0f); }, 0},
      {"triple low = high", [&](RandomMt19937* g) { return random_triple_float_init(&t, 2.0f, 2.0f, 4.0f, g)->value; },
       [](uint32_t) { return 2.0; }, 0},
      {"triple steps 0", [&](RandomMt19937* g) { return random_triple_float_draw(&t, 1.0f, 3.0f, 0.0f, g); },
       [](uint32_t) { return 1.0; }, 0},
      {"triple [0, 3) in whole steps", [&](RandomMt19937* g) { return random_triple_float_draw(&t, 0.0f, 3.0f, 1.0f, g); },
       [](uint32_t w) { return double(w % 3u); }, 1},
  };
  RandomMt19937 g;
  mt19937_seed(&g, 77);
  for (const Row& row : rows) {
    // The first word is read from a copy, so g itself still has that word to give when the row
    // draws.
    RandomMt19937 peek = g;
    const uint32_t first = mt19937_next(&peek);
    RandomMt19937 counter = g;
    const double got = row.draw(&g);
    int32_t taken = 0;
    // Steps a copy taken before the draw until its bytes match the generator's, which counts the
    // words used. The limit of 4 ends the loop if the states never meet, and since no row expects
    // 4 the check below then fails.
    while (std::memcmp(&counter, &g, sizeof g) != 0 && taken < 4) {
      (void)mt19937_next(&counter);
      ++taken;
    }
    EXPECT_EQ(taken, row.words) << row.what;
    EXPECT_EQ(got, row.want(first)) << row.what;
  }
  // Every form leaves its range and its value in the record.
  EXPECT_EQ(i.low, 10);
  // The last int row drew with low 10 and high 5, so the record keeps a reversed range as given
  // and does not swap it.
  EXPECT_EQ(i.high, 5);
  EXPECT_EQ(n.base, 100u);
  EXPECT_EQ(n.count, 5u);
  EXPECT_EQ(t.steps, 1.0f);
}

TEST(RandomRecordDraws, WithoutAGeneratorTheGamesOneIsTaken) {
  RandomMt19937& game = game_random();
  mt19937_seed(&game, 5);
  // Copied after the seeding and before the draw, so both generators start from the same state.
  RandomMt19937 ref = game;
  RandomRangeInt r;
  EXPECT_EQ(random_range_int_draw(&r, 0, 1000), int32_t(mt19937_next(&ref) % 1000u));
  // Equal states show that the draw advanced the game's generator by exactly the one word taken
  // from ref.
  EXPECT_EQ(std::memcmp(&ref, &game, sizeof ref), 0);
}

}  // namespace
}  // namespace vantor
