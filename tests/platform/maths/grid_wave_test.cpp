// Grid waves: set-up over a small grid, start, step and stop; the strength
// at a point by distance and mode with the fade over the lifetime; the wave
// a point finds in a list; and the shade, tint and push at one grid point.
#include "platform/maths/grid_wave.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "platform/maths/fma_paths.h"
#include "platform/maths/grid_wave_plan.h"
#include "platform/maths/random.h"

namespace vantor {
namespace {

// A wave of the given shape, running from age 0 with no fade over time.
GridWave wave_of(int32_t mode, float radius, float width = 2.0f, float floor = 0.25f) {
  // The fields are set directly, without a definition or links, so these waves suit the strength
  // and search tests. Powers of 1 make every edge linear, which lets the expected values be worked
  // out by hand.
  GridWave w;
  grid_wave_construct(&w);
  w.mode = mode;
  w.radius = radius;
  w.falloff_width = width;
  w.falloff_power = 1.0f;
  w.push_width = width;
  w.push_power = 1.0f;
  w.floor = floor;
  w.lifetime = 4.0f;
  w.active = 1;
  w.centre = Vec4{0.0f, 0.0f, 0.0f, 1.0f};
  return w;
}

// The w of 1 matches the centre's w. The distance is taken over all four components, so equal w
// values leave it as the plain distance along x.
Vec4 at(float x) { return Vec4{x, 0.0f, 0.0f, 1.0f}; }

// Five grid points along x, with their normals (the jitter scale) along z.
std::vector<ShapePartRecord> grid_of(int n) {
  std::vector<ShapePartRecord> g(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    g[size_t(i)].position = Vec4{float(i), 0.0f, 0.0f, 1.0f};
    g[size_t(i)].normal = Vec4{0.0f, 0.0f, 1.0f, 0.0f};
    g[size_t(i)].normal_offset = Vec4{};
    g[size_t(i)].frame_position = g[size_t(i)].position;
    g[size_t(i)].weight = 1.0f;
    // No index in these grids reaches 99, so a set-up that failed to write the tag would show.
    g[size_t(i)].tag = 99;
  }
  return g;
}

// Six grid points moved, leaned and weighted by the seed.
std::vector<ShapePartRecord> seeded_grid(std::mt19937& pick) {
  // The generator is taken by reference and moves on with each draw, so what a test draws
  // afterwards depends on this call and on the order of the draws in it.
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
  std::vector<ShapePartRecord> grid = grid_of(6);
  for (ShapePartRecord& r : grid) {
    r.normal_offset = Vec4{in(-1, 1), in(-1, 1), in(-1, 1), 0.0f};
    r.frame_position = Vec4{in(-20, 20), in(-20, 20), in(-2, 2), 1.0f};
    r.weight = in(0, 2);
  }
  return grid;
}

// Setting up a wave draws from the game's shared generator, so each test starts it from the same
// seed. The step switch and the generator are global too, and are put back so that one test does
// not change the next.
class GridWaveTest : public ::testing::Test {
 protected:
  void SetUp() override { mt19937_seed(&game_random(), 17); }
  void TearDown() override {
    grid_wave_step_disabled = 0;
    game_random_init();
  }
};

TEST_F(GridWaveTest, ASetUpLinksEveryGridPointWithItsJitteredOffsetAndCopiesTheDefinition) {
  GridWave w;
  grid_wave_construct(&w);
  EXPECT_EQ(w.active, 0);
  EXPECT_EQ(w.radius, 0.0f);
  EXPECT_EQ(w.tint.x, 1.0f);
  EXPECT_EQ(w.tint.w, 1.0f);
  EXPECT_EQ(w.link_count, 0);
  EXPECT_EQ(w.links, nullptr);

  std::vector<ShapePartRecord> grid = grid_of(5);
  GridWaveDef def;
  def.push_amplitude = 2.0f;
  def.jitter_scale = 0.5f;
  def.speed = 3.0f;
  def.lifetime = 4.0f;
  def.mode = 2;
  def.tint_enabled = 1;
  def.tint[0] = 0.5f;
  // A copy taken before the set-up replays the same draws on its own, which gives the expected
  // jitter without reading it from the wave.
  RandomMt19937 reference = game_random();
  grid_wave_setup(&w, &def, grid.data(), 5, true);
  EXPECT_EQ(w.link_count, 5);
  EXPECT_EQ(w.link_capacity, 8);
  EXPECT_EQ(w.mode, 2);
  EXPECT_EQ(w.speed, 3.0f);
  EXPECT_EQ(w.tint.x, 0.5f);
  EXPECT_EQ(w.def, &def);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(grid[size_t(i)].tag, uint32_t(i));
    EXPECT_EQ(w.links[i].point, &grid[size_t(i)]);
    // Three draws a point: z, y, x of a positive vector; the jitter scale
    // is along z only, and the first set-up never amplifies.
    Vec4 r;
    random_vector_positive(&r, &reference, def.jitter_scale);
    EXPECT_FLOAT_EQ(w.links[i].target_offset.x, float(i));
    EXPECT_FLOAT_EQ(w.links[i].target_offset.z, r.z * def.push_amplitude);
    EXPECT_EQ(w.links[i].target_offset.w, 1.0f);
  }
  // The next words agree only if the set-up drew exactly as many as the loop did: three for each
  // of five points, 15 in all.
  EXPECT_EQ(mt19937_next(&game_random()), mt19937_next(&reference));

  // A second set-up over the same grid reuses the storage; the ring mode
  // of the first now doubles the push.
  const GridWaveLink* storage = w.links;
  // Marked as running so that the reset to 0 by the second set-up can be seen.
  w.active = 1;
  reference = game_random();
  grid_wave_setup(&w, &def, grid.data(), 5, true);
  EXPECT_EQ(w.links, storage);
  EXPECT_EQ(w.active, 0);
  Vec4 r;
  random_vector_positive(&r, &reference, def.jitter_scale);
  // The definition is the same in both set-ups, so the factor of 2 comes from what the wave held
  // before this call, not from def.mode.
  EXPECT_FLOAT_EQ(w.links[0].target_offset.z, r.z * def.push_amplitude * 2.0f);

  // Without a definition: a pure reset that keeps the mode and tint.
  grid_wave_setup(&w, nullptr, grid.data(), 5, true);
  // Only the count drops to 0; the capacity stays at 8, so the storage is still there for a later
  // set-up.
  EXPECT_EQ(w.link_count, 0);
  EXPECT_EQ(w.def, nullptr);
  EXPECT_EQ(w.mode, 2);
  EXPECT_EQ(w.tint.x, 0.5f);
  EXPECT_EQ(w.link_capacity, 8);
}

TEST_F(GridWaveTest, StartStepAndStopByModeDelayAndLifetime) {
  // With a delay of 2 and steps of 0.5, four steps bring the age from -2 to 0 and the radius stays
  // 0; the fifth adds 4 * 0.5 = 2. Mode 3 starts at lifetime * speed = 4 * 10 = 40 and loses 10 a
  // step. It reaches 0 at age 4, still running, and the fifth step takes it to -10, with no clamp
  // at 0, before it ends.
  struct Case {
    const char* name;
    int32_t mode;
    float delay, lifetime, speed, dt;
    int steps;
    float radius;
    int32_t active;
  } cases[] = {
      {"the delay holds the radius", 0, 2.0f, 10.0f, 4.0f, 0.5f, 4, 0.0f, 1},
      {"then it grows", 0, 2.0f, 10.0f, 4.0f, 0.5f, 5, 2.0f, 1},
      {"a shrinking ring starts at its full radius", 3, 0.0f, 4.0f, 10.0f, 1.0f, 0, 40.0f, 1},
      {"and shrinks", 3, 0.0f, 4.0f, 10.0f, 1.0f, 2, 20.0f, 1},
      {"age at its lifetime still runs", 3, 0.0f, 4.0f, 10.0f, 1.0f, 4, 0.0f, 1},
      {"past it the move is made, then it ends", 3, 0.0f, 4.0f, 10.0f, 1.0f, 5, -10.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridWave w;
    grid_wave_construct(&w);
    w.mode = c.mode;
    w.lifetime = c.lifetime;
    w.speed = c.speed;
    grid_wave_start(&w, c.delay, nullptr);
    // The delay is kept as a negative age that counts up to 0, so no separate timer is needed.
    EXPECT_EQ(w.age, -c.delay);
    for (int i = 0; i < c.steps; ++i) grid_wave_step(&w, c.dt);
    EXPECT_FLOAT_EQ(w.radius, c.radius);
    EXPECT_EQ(w.active, c.active);
  }

  GridWave w;
  grid_wave_construct(&w);
  w.lifetime = 4.0f;
  w.speed = 1.0f;
  grid_wave_start(&w, 0.0f, nullptr);
  // The switch holds the age as well as the radius, so a held wave does not use up its lifetime.
  grid_wave_step_disabled = 1;
  grid_wave_step(&w, 1.0f);
  EXPECT_EQ(w.age, 0.0f);
  EXPECT_EQ(w.radius, 0.0f);
  // Cleared before the stop, so that the unchanged age below is due to the stopped wave and not to
  // the switch.
  grid_wave_step_disabled = 0;
  grid_wave_stop(&w);
  grid_wave_step(&w, 1.0f);
  EXPECT_EQ(w.active, 0);
  EXPECT_EQ(w.age, 0.0f);

  // With a definition the centre moves by its offset in the camera's frame.
  GridWaveDef def;
  def.offset[0] = 1.0f;
  def.offset[2] = 2.0f;
  Mat44 basis;
  basis.m[0][1] = 1.0f;  // the frame's x is the world's y
  basis.m[1][0] = 1.0f;
  basis.m[2][2] = 1.0f;
  w.def = &def;
  w.centre = Vec4{5.0f, 5.0f, 5.0f, 1.0f};
  // The offset (1, 0, 2) passes through the basis: its 1 lands on y and its 2 stays on z, so the
  // centre goes from (5, 5, 5) to (5, 6, 7).
  grid_wave_start(&w, 0.0f, &basis);
  EXPECT_EQ(w.centre.x, 5.0f);
  EXPECT_EQ(w.centre.y, 6.0f);
  EXPECT_EQ(w.centre.z, 7.0f);
  EXPECT_EQ(w.centre.w, 1.0f);
}

TEST_F(GridWaveTest, TheFactorByDistanceModeAndAgeAndNoneFromAWaveThatCannotAct) {
  // A factor of 1 means no effect and the floor of 0.25 is the full effect. Inside, at distance 9,
  // the edge term is (10 - 9) / 2 = 0.5, which gives 0.25 + 0.75 * 0.5 = 0.625. At age 1 of 4 an
  // ordinary wave keeps 0.75 of its strength, 1 - 0.75 * 0.75 = 0.4375, while mode 3 has reached
  // only 0.25 of it, 1 - 0.75 * 0.25 = 0.8125.
  struct Case {
    const char* name;
    int32_t mode;
    float distance;
    float time_power, age;
    float width, lifetime;
    float want;
  } cases[] = {
      {"inside acts at the centre", 1, 0.0f, 0, 0, 2, 4, 0.25f},
      {"inside: halfway up the edge", 1, 9.0f, 0, 0, 2, 4, 0.625f},
      {"inside: none at the radius", 1, 10.0f, 0, 0, 2, 4, 1.0f},
      {"inside: none outside", 1, 14.0f, 0, 0, 2, 4, 1.0f},
      {"outside: none at the centre", 0, 0.0f, 0, 0, 2, 4, 1.0f},
      {"outside: full at the radius", 0, 10.0f, 0, 0, 2, 4, 0.25f},
      {"outside: full beyond", 0, 30.0f, 0, 0, 2, 4, 0.25f},
      {"ring: full on the ring", 2, 10.0f, 0, 0, 2, 4, 0.25f},
      {"ring: none a width inside", 2, 8.0f, 0, 0, 2, 4, 1.0f},
      {"ring: none a width outside", 2, 12.0f, 0, 0, 2, 4, 1.0f},
      {"ring: half a width off", 2, 11.0f, 0, 0, 2, 4, 0.625f},
      {"any other mode: none", 4, 10.0f, 0, 0, 2, 4, 1.0f},
      {"a negative mode: none", -1, 10.0f, 0, 0, 2, 4, 1.0f},
      {"a quarter through its life", 0, 10.0f, 1, 1, 2, 4, 0.4375f},
      {"a shrinking ring fades in", 3, 10.0f, 1, 1, 2, 4, 0.8125f},
      {"at the end of its life", 0, 10.0f, 1, 4, 2, 4, 1.0f},
      {"a zero width", 0, 10.0f, 0, 0, 0, 4, 1.0f},
      {"a negative width", 2, 10.0f, 0, 0, -2, 4, 1.0f},
      {"a zero lifetime", 0, 10.0f, 0, 0, 2, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridWave w = wave_of(c.mode, 10.0f, c.width);
    w.time_power = c.time_power;
    w.age = c.age;
    w.lifetime = c.lifetime;
    const Vec4 p = at(c.distance);
    const float f = grid_wave_factor(&w, &p);
    EXPECT_FLOAT_EQ(f, c.want);
    // A zero width or lifetime would end up as a divisor, so such a wave has to be turned away
    // before the division, with a factor of 1.
    EXPECT_TRUE(std::isfinite(f));
  }
}

TEST_F(GridWaveTest, AListAnswersTheFirstRunningCircleElseTheClosestRing) {
  // Seen from the point at 10, this ring is 0 away and the far one 20 away. The circle at age 0,
  // with radius 9, is 1 away, so it loses to the near ring and beats the far one.
  GridWave ring_near = wave_of(2, 10.0f);
  ring_near.age = 0.5f;
  GridWave ring_far = wave_of(2, 30.0f);
  ring_far.age = 0.5f;
  GridWave circle = wave_of(1, 5.0f);
  circle.age = 0.5f;
  GridWave circle_at_zero = wave_of(0, 9.0f);  // at age 0: compared as a ring
  // With a radius of 9.5 it lies 0.5 from the point, closer than the far ring it is listed with.
  // Only its negative age can keep it from being chosen; the idle and unusable waves below use the
  // same radius for the same reason.
  GridWave delayed = wave_of(2, 9.5f);
  delayed.age = -1.0f;
  GridWave idle = wave_of(1, 9.5f);
  idle.age = 1.0f;
  idle.active = 0;
  GridWave unusable = wave_of(1, 9.5f, 0.0f);
  unusable.age = 1.0f;
  struct Case {
    const char* name;
    std::vector<GridWave*> list;
    GridWave* want;
  } cases[] = {
      {"empty", {}, nullptr},
      {"the closer ring", {&ring_far, &ring_near}, &ring_near},
      {"a running circle first", {&ring_near, &circle, &ring_far}, &circle},
      {"a circle at age 0 is only a ring", {&circle_at_zero, &ring_near}, &ring_near},
      {"which can be the closest", {&ring_far, &circle_at_zero}, &circle_at_zero},
      {"waves in their delay never", {&ring_far, &delayed}, &ring_far},
      {"idle and unusable waves never", {&idle, &unusable, &ring_far}, &ring_far},
  };
  const Vec4 p = at(10.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float distance = -1.0f;
    const GridWaveList list{c.list.data(), int32_t(c.list.size())};
    EXPECT_EQ(grid_wave_find(list, &p, &distance), c.want);
  }

  // Nothing found: the point and every output stay as they were.
  Vec4 point = at(3.0f);
  // The sevens are values the call would not leave by chance, so a write to an output shows. A
  // caller must therefore set its own defaults before asking, since a result of 0 fills in
  // nothing.
  float shade = 7.0f, keep = 7.0f;
  Vec4 add{7.0f, 7.0f, 7.0f, 7.0f};
  uint8_t tinted = 7;
  EXPECT_EQ(grid_wave_apply(GridWaveList{}, &point, 0, &shade, &keep, &add, &tinted), 0);
  EXPECT_EQ(point.x, 3.0f);
  EXPECT_EQ(shade, 7.0f);
  EXPECT_EQ(keep, 7.0f);
  EXPECT_EQ(add.x, 7.0f);
  EXPECT_EQ(tinted, 7);
}

TEST_F(GridWaveTest, TheShadeTintAndPushAtAGridPointByDistanceAndLink) {
  std::vector<ShapePartRecord> grid = grid_of(1);
  GridWaveDef def;
  def.push_amplitude = 1.0f;
  def.jitter_scale = 1.0f;
  def.lifetime = 4.0f;
  def.push_width = 2.0f;
  def.push_power = 1.0f;
  def.falloff_width = 2.0f;
  def.falloff_power = 1.0f;
  def.floor = 0.25f;
  def.mode = 1;
  def.tint_enabled = 1;
  for (float& t : def.tint) t = 0.5f;
  // At distance 9 the edge term is 0.5: the shade is 0.25 + 0.75 * 0.5 = 0.625, while the kept
  // colour ignores the floor and is 0.5, and the push is the remaining 0.5. A bad index stops only
  // the push; shade and tint are still written. A wave with zero width writes a shade of 1 and a
  // tinted flag of 0 and leaves the kept colour at 7.
  struct Case {
    const char* name;
    float distance;  // of the grid point from the centre
    int32_t index;
    float width;
    float shade, keep, push;  // push: the share of the link's offset
    uint8_t tinted;
  } cases[] = {
      {"inside: full", 0.0f, 0, 2.0f, 0.25f, 0.0f, 1.0f, 1},
      {"in the edge", 9.0f, 0, 2.0f, 0.625f, 0.5f, 0.5f, 1},
      {"outside: none", 12.0f, 0, 2.0f, 1.0f, 1.0f, 0.0f, 1},
      {"an index past the links: not moved", 0.0f, 1, 2.0f, 0.25f, 0.0f, 0.0f, 1},
      {"a negative index: not moved", 0.0f, -1, 2.0f, 0.25f, 0.0f, 0.0f, 1},
      {"a zero width: no effect at all", 0.0f, 0, 0.0f, 1.0f, 7.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both positions move before the set-up, which builds each target from the position. Target
    // and start then share the same x, so the push runs along z alone and x can be checked against
    // the distance.
    grid[0].position = at(c.distance);
    grid[0].frame_position = grid[0].position;
    def.falloff_width = def.push_width = c.width;
    GridWave w;
    grid_wave_construct(&w);
    grid_wave_setup(&w, &def, grid.data(), 1, false);
    w.centre = at(0.0f);
    grid_wave_start(&w, 0.0f, nullptr);
    // Set after the start, because starting a wave can choose a radius of its own, as it does for
    // mode 3.
    w.radius = 10.0f;
    const float offset = w.links[0].target_offset.z;
    // With an offset of 0 every share of the push would give the same point and the check on z
    // below would prove nothing.
    ASSERT_GT(offset, 0.0f);
    Vec4 point = grid[0].frame_position;
    float shade = 7.0f, keep = 7.0f;
    Vec4 add{7.0f, 7.0f, 7.0f, 7.0f};
    uint8_t tinted = 7;
    grid_wave_displace(&w, &point, c.index, &shade, &keep, &add, &tinted);
    EXPECT_FLOAT_EQ(shade, c.shade);
    EXPECT_FLOAT_EQ(keep, c.keep);
    EXPECT_EQ(tinted, c.tinted);
    if (c.tinted) {
      EXPECT_FLOAT_EQ(add.x, (1.0f - c.keep) * 0.5f);
    } else {
      EXPECT_EQ(add.x, 7.0f);
    }
    EXPECT_FLOAT_EQ(point.x, c.distance);
    EXPECT_NEAR(point.z, c.push * offset, 1e-6f);
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.z));
  }
}

TEST_F(GridWaveTest, APositiveRandomVectorDrawsThreeWordsWhateverTheScale) {
  RandomMt19937 g;
  mt19937_seed(&g, 3);
  RandomMt19937 reference = g;
  // The nines show that w is written as well: it must come back as 0 like the other three.
  Vec4 v{9.0f, 9.0f, 9.0f, 9.0f};
  random_vector_positive(&v, &g, 0.0f);
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_EQ(v.y, 0.0f);
  EXPECT_EQ(v.z, 0.0f);
  EXPECT_EQ(v.w, 0.0f);
  // A scale of 0 still uses up three words, so the numbers drawn later do not depend on the scale.
  for (int i = 0; i < 3; ++i) mt19937_next(&reference);
  EXPECT_EQ(mt19937_next(&g), mt19937_next(&reference));
  for (int i = 0; i < 50; ++i) {
    random_vector_positive(&v, &g, 2.0f);
    for (float c : {v.x, v.y, v.z}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LE(c, 2.0f);
    }
  }
}

// The fused bodies against the plain ones: seeded waves of every mode, age
// and shape over a seeded grid, each asked at seeded points both ways.
TEST_F(GridWaveTest, TheFusedStrengthsAndDisplacementsAreTheBitsOfThePlainOnes) {
  std::mt19937 pick(94);
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
  std::vector<ShapePartRecord> grid = seeded_grid(pick);
  for (int i = 0; i < 200; ++i) {
    SCOPED_TRACE(i);
    GridWaveDef def;
    def.push_amplitude = in(0, 3);
    def.jitter_scale = in(0, 1);
    // Lifetimes and widths may fall to 0 or below, so that some of the waves cannot act and both
    // paths must agree on those too.
    def.lifetime = in(-0.5f, 5);
    def.push_width = in(-1, 8);
    def.push_power = in(0.2f, 3);
    def.falloff_width = in(-1, 8);
    def.falloff_power = in(0.2f, 3);
    def.time_power = in(-1, 3);
    def.floor = in(0, 1);
    // Gives -1 to 4: the four modes that act and one value on either side. The cast comes before
    // the subtraction, which would otherwise wrap in unsigned arithmetic.
    def.mode = int32_t(pick() % 6) - 1;
    def.tint_enabled = uint8_t(pick() % 2);
    for (float& t : def.tint) t = in(0, 1);
    GridWave waves[2];
    GridWave* list[2] = {&waves[0], &waves[1]};
    for (GridWave& w : waves) {
      grid_wave_construct(&w);
      grid_wave_setup(&w, &def, grid.data(), int32_t(grid.size()), false);
      w.centre = Vec4{in(-20, 20), in(-20, 20), 0.0f, 1.0f};
      grid_wave_start(&w, 0.0f, nullptr);
      w.radius = in(0, 30);
      w.age = in(-1, 6);
      w.active = uint8_t(pick() % 4 != 0);
      // The set-up has already copied the mode into the wave, so this changes only the next one,
      // and the two waves of a list can differ in mode.
      def.mode = int32_t(pick() % 4);
    }
    for (int k = 0; k < 20; ++k) {
      const Vec4 p{in(-30, 30), in(-30, 30), in(-3, 3), 1.0f};
      // Gives -1 to 6 for a grid of six points, so both ends go one past the valid indexes 0 to 5.
      const int32_t index = int32_t(pick() % 8) - 1;
      float factor[2], shade[2], keep[2];
      Vec4 point[2], add[2];
      uint8_t tinted[2];
      int32_t found[2];
      for (int fused : {0, 1}) {
        fma_paths_allowed = uint8_t(fused);
        factor[fused] = grid_wave_factor(&waves[0], &p);
        // The call moves the point in place, so each path starts from its own copy of p.
        point[fused] = p;
        shade[fused] = keep[fused] = 7.0f;
        add[fused] = Vec4{};
        tinted[fused] = 7;
        found[fused] = grid_wave_apply(GridWaveList{list, 2}, &point[fused], index, &shade[fused], &keep[fused],
                                       &add[fused], &tinted[fused]);
      }
      // The switch is global and a failed ASSERT leaves the test at once, so it is put back before
      // the comparisons.
      fma_paths_allowed = 1;
      // Compares bit patterns because == would accept 0 and -0 as equal. Four floats are read from
      // the address of x, which relies on x, y, z and w lying next to each other.
      auto bits = [](const float* f, int n) {
        std::vector<uint32_t> out;
        for (int j = 0; j < n; ++j) out.push_back(std::bit_cast<uint32_t>(f[j]));
        return out;
      };
      ASSERT_EQ(std::bit_cast<uint32_t>(factor[0]), std::bit_cast<uint32_t>(factor[1]));
      ASSERT_EQ(found[0], found[1]);
      ASSERT_EQ(bits(&point[0].x, 4), bits(&point[1].x, 4));
      ASSERT_EQ(bits(&add[0].x, 4), bits(&add[1].x, 4));
      ASSERT_EQ(std::bit_cast<uint32_t>(shade[0]), std::bit_cast<uint32_t>(shade[1]));
      ASSERT_EQ(std::bit_cast<uint32_t>(keep[0]), std::bit_cast<uint32_t>(keep[1]));
      ASSERT_EQ(tinted[0], tinted[1]);
    }
  }
}

// The strength and the push worked out as written, every power by pow.
namespace plain {

// The value is rounded to float before it is compared, so a double just under 1 can become 1. A
// NaN fails both comparisons and gives 0.
float clamp01(double x) {
  const float v = float(x);
  if (v >= 1.0f) return 1.0f;
  if (v > 0.0f) return v;
  return 0.0f;
}
// pow gives 1 for an exponent of 0 whatever the base, even 0, and infinity for a base of 0 with a
// negative exponent. The seeded powers below reach both cases.
float power(float b, float e) { return float(std::pow(double(b), double(e))); }
// Written with > so that a NaN lifetime or width also counts as unusable. This guards the
// divisions by all three values.
bool usable(const GridWave* w) { return w->lifetime > 0.0f && w->falloff_width > 0.0f && w->push_width > 0.0f; }
// Gives the share of the wave's strength in force, from 0 to 1. A time power of 0, below 0 or NaN
// means no fade. At age 1 of 4 with power 1 the result is 0.75, or 0.25 for mode 3, which fades
// in. A negative or NaN age clamps to 0, the start of the life.
float time_fade(const GridWave* w) {
  if (!usable(w)) return 0.0f;
  if (!(w->time_power > 0.0f)) return 1.0f;
  const float t = clamp01(double(w->age) / double(w->lifetime));
  const float p = clamp01(power(t, w->time_power));
  return w->mode == 3 ? p : 1.0f - p;
}
// The squares are added from left to right, since another order could round differently and the
// answers are compared bit for bit.
float distance4(const Vec4& a, const Vec4& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z, dw = b.w - a.w;
  return std::sqrt(dx * dx + dy * dy + dz * dz + dw * dw);
}
// Gives 0 for full effect and 1 for none. With radius 10, width 2 and distance 11, q is -0.5: mode
// 0 clamps it to 0, mode 1 turns that into 1, and the rings take its size, 0.5, so both sides of a
// ring fade alike.
float falloff(const GridWave* w, float d, float width, float exponent) {
  const float q = (w->radius - d) / width;
  switch (w->mode) {
    case 0: return power(clamp01(q), exponent);
    case 1: return 1.0f - power(clamp01(q), exponent);
    case 2:
    case 3: return power(clamp01(std::fabs(q)), exponent);
    default: return 1.0f;
  }
}
float factor(const GridWave* w, const Vec4* p) {
  if (!usable(w)) return 1.0f;
  const float o = time_fade(w);
  const float f = falloff(w, distance4(w->centre, *p), w->falloff_width, w->falloff_power);
  // The floor is applied first and the fade second, so a faded wave returns to 1 and not to the
  // floor. Each fma rounds once; a separate product and sum could differ in the last bit.
  const float g = std::fma(1.0f - w->floor, f, w->floor);
  return std::fma(g - 1.0f, o, 1.0f);
}
void displace(const GridWave* w, Vec4* point, int32_t index, float* shade, float* tint_keep, Vec4* tint_add,
              uint8_t* tinted) {
  const bool ok = usable(w);
  const float o = time_fade(w);
  // A term of 1 means no effect, so an unusable wave or one of another mode still passes through
  // the working below and comes out with a shade of 1 and no push.
  float fs = 1.0f, fp = 1.0f;
  if (ok && w->mode >= 0 && w->mode <= 3) {
    const float d = distance4(w->centre, *point);
    fs = falloff(w, d, w->falloff_width, w->falloff_power);
    fp = falloff(w, d, w->push_width, w->push_power);
  }
  const uint8_t tint = ok ? w->tint_enabled : 0;
  *tinted = tint;
  if (tint) {
    // The share of the original colour that is kept. The floor has no part in it, so at full
    // strength the tint replaces the colour completely even where the shade stops at the floor.
    const float j = std::fma(fs - 1.0f, o, 1.0f);
    *tint_keep = j;
    const float a = 1.0f - j;
    *tint_add = Vec4{a * w->tint.x, a * w->tint.y, a * w->tint.z, a * w->tint.w};
  }
  const float g = std::fma(1.0f - w->floor, fs, w->floor);
  *shade = std::fma(g - 1.0f, o, 1.0f);
  float k = 1.0f - std::fma(fp - 1.0f, o, 1.0f);
  // Returns only after the shade and tint are written, so an index without a link leaves just the
  // point as it was.
  if (index < 0 || index >= w->link_count) return;
  const GridWaveLink& link = w->links[index];
  const ShapePartRecord* r = link.point;
  // Weights in the seeded grid run up to 2, so k can exceed 1 and carry the point past its target.
  // Other modes above 3 also come here, but their k is already 0.
  if (w->mode >= 2) k = k * r->weight;
  const float tx = r->normal_offset.x + link.target_offset.x;
  const float ty = r->normal_offset.y + link.target_offset.y;
  const float tz = r->normal_offset.z + link.target_offset.z;
  const float bx = r->frame_position.x, by = r->frame_position.y, bz = r->frame_position.z;
  // The move starts from the record's frame position; the point passed in serves only to measure
  // the distance. Even with k at 0 the point is therefore overwritten with the frame position.
  point->x = std::fma(tx - bx, k, bx);
  point->y = std::fma(ty - by, k, by);
  point->z = std::fma(tz - bz, k, bz);
}

}  // namespace plain

// Bit for bit, a NaN matching any NaN.
bool same_bits(float a, float b) {
  // The sign and payload of a NaN may depend on how it was worked out, so they are not compared.
  // For other values the bits also tell 0 from -0.
  return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// A point's two answers ([0] and [1]) alike, bit for bit.
void expect_same_answers(const Vec4 point[2], const Vec4 add[2], const float shade[2], const float keep[2],
                         const uint8_t tinted[2]) {
  // A fatal failure returns from this function only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
  // to end the test as well.
  for (int j = 0; j < 4; ++j) {
    ASSERT_TRUE(same_bits((&point[0].x)[j], (&point[1].x)[j]));
    ASSERT_TRUE(same_bits((&add[0].x)[j], (&add[1].x)[j]));
  }
  ASSERT_TRUE(same_bits(shade[0], shade[1]));
  ASSERT_TRUE(same_bits(keep[0], keep[1]));
  ASSERT_EQ(tinted[0], tinted[1]);
}

// Seeded waves whose powers are often 1 or 0 and whose push often shares
// the shading's width and power, asked in turn at seeded points (ages
// changing between the asks), against the plain working.
TEST_F(GridWaveTest, TheStrengthsAndDisplacementsAreTheBitsOfThePlainWorking) {
  std::mt19937 pick(4021);
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
  // Powers of 1, 0 and 2 are where a shortcut around pow could give other bits. The negative and
  // NaN powers bring infinities and NaNs into the later steps.
  auto some_power = [&]() {
    switch (pick() % 6) {
      case 0: return 1.0f;
      case 1: return 0.0f;
      case 2: return 2.0f;
      case 3: return -0.5f;
      case 4: return std::nanf("");
      default: return in(0.1f, 3.0f);
    }
  };
  std::vector<ShapePartRecord> grid = seeded_grid(pick);
  for (int fused : {0, 1}) {
    fma_paths_allowed = uint8_t(fused);
    for (int i = 0; i < 300; ++i) {
      SCOPED_TRACE(i);
      GridWaveDef def;
      def.push_amplitude = in(0, 3);
      def.jitter_scale = in(0, 1);
      def.lifetime = in(-0.5f, 5);
      def.falloff_width = in(-1, 8);
      def.falloff_power = some_power();
      // When width and power are shared, the shading and push terms are equal, so an answer that
      // reuses one for the other must still match the two worked out apart.
      const bool shared = pick() % 2 == 0;
      def.push_width = shared ? def.falloff_width : in(-1, 8);
      def.push_power = shared ? def.falloff_power : some_power();
      def.time_power = some_power();
      def.floor = in(0, 1);
      def.mode = int32_t(pick() % 6) - 1;
      def.tint_enabled = uint8_t(pick() % 2);
      for (float& t : def.tint) t = in(0, 1);
      GridWave waves[2];
      for (GridWave& w : waves) {
        grid_wave_construct(&w);
        grid_wave_setup(&w, &def, grid.data(), int32_t(grid.size()), false);
        w.centre = Vec4{in(-20, 20), in(-20, 20), 0.0f, 1.0f};
        grid_wave_start(&w, 0.0f, nullptr);
        w.radius = in(0, 30);
        w.active = 1;
        def.mode = int32_t(pick() % 4);
        def.time_power = pick() % 2 ? def.time_power : some_power();
      }
      for (int k = 0; k < 24; ++k) {
        // Switching between two waves while their ages change would expose a fade remembered from
        // an earlier ask and used for the wrong wave or age.
        const uint32_t which = pick() % 2;
        GridWave* w = &waves[which];
        // Often the other wave's age: only the fade's other inputs tell them apart.
        if (pick() % 3 == 0) w->age = pick() % 2 ? in(-1, 6) : waves[1 - which].age;
        GridWave* one[1] = {w};
        const Vec4 p{in(-30, 30), in(-30, 30), in(-3, 3), 1.0f};
        const int32_t index = int32_t(pick() % 8) - 1;
        ASSERT_TRUE(same_bits(grid_wave_factor(w, &p), plain::factor(w, &p)));
        Vec4 point[2] = {p, p}, add[2] = {};
        float shade[2] = {7.0f, 7.0f}, keep[2] = {7.0f, 7.0f};
        uint8_t tinted[2] = {7, 7};
        const int32_t found =
            grid_wave_apply(GridWaveList{one, 1}, &point[0], index, &shade[0], &keep[0], &add[0], &tinted[0]);
        float distance = 0.0f;
        // The plain working has no search of its own, so the search decides whether it runs. When
        // the wave does not act, both sets of outputs must still hold their starting values.
        const bool acts = grid_wave_find(GridWaveList{one, 1}, &p, &distance) != nullptr;
        ASSERT_EQ(found, acts ? 1 : 0);
        if (acts) plain::displace(w, &point[1], index, &shade[1], &keep[1], &add[1], &tinted[1]);
        ASSERT_NO_FATAL_FAILURE(expect_same_answers(point, add, shade, keep, tinted));
      }
    }
  }
  fma_paths_allowed = 1;
}


// A plan made once over a seeded list (of nulls, waves that cannot act,
// rings and ordinary waves, running or not, ages of 0 and NaN among them)
// gives every seeded point what the search gives it.
TEST_F(GridWaveTest, APlannedListGivesEachPointTheBitsOfTheSearch) {
  std::mt19937 pick(7331);
  auto in = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(pick); };
  auto some_power = [&]() {
    switch (pick() % 5) {
      case 0: return 1.0f;
      case 1: return 0.0f;
      case 2: return std::nanf("");
      default: return in(0.1f, 3.0f);
    }
  };
  std::vector<ShapePartRecord> grid = seeded_grid(pick);
  int planned = 0, searched = 0;
  for (int fused : {0, 1}) {
    fma_paths_allowed = uint8_t(fused);
    for (int i = 0; i < 400; ++i) {
      SCOPED_TRACE(i);
      GridWave waves[4];
      GridWave* list[4] = {};
      // Gives 0 to 4, so the list can be empty or stop short of the four waves that are prepared.
      const int32_t count = int32_t(pick() % 5);
      for (int32_t k = 0; k < 4; ++k) {
        GridWave& w = waves[k];
        GridWaveDef def;
        def.push_amplitude = in(0, 3);
        def.jitter_scale = in(0, 1);
        // Five times in six the lifetime is well above 0; otherwise it lies around 0, where the
        // wave may be unusable. The widths are drawn the same way, so lists mix waves that act
        // with ones that cannot.
        def.lifetime = pick() % 6 ? in(1, 5) : in(-0.5f, 0.5f);
        def.falloff_width = pick() % 6 ? in(1, 8) : in(-1, 1);
        def.falloff_power = some_power();
        const bool shared = pick() % 2 == 0;
        def.push_width = shared ? def.falloff_width : (pick() % 6 ? in(1, 8) : in(-1, 1));
        def.push_power = shared ? def.falloff_power : some_power();
        def.time_power = some_power();
        def.floor = in(0, 1);
        def.mode = int32_t(pick() % 6) - 1;
        def.tint_enabled = uint8_t(pick() % 2);
        for (float& t : def.tint) t = in(0, 1);
        grid_wave_construct(&w);
        // Links only the first 0 to 6 points, so an index can be inside the grid and still have no
        // link in the chosen wave.
        grid_wave_setup(&w, &def, grid.data(), int32_t(pick() % 7), false);
        w.centre = Vec4{in(-20, 20), in(-20, 20), 0.0f, 1.0f};
        grid_wave_start(&w, 0.0f, nullptr);
        w.radius = in(0, 30);
        switch (pick() % 6) {
          // An age of exactly 0 matters because a circle at that age is compared as a ring, and a
          // NaN because it fails every ordered comparison the search might make.
          case 0: w.age = 0.0f; break;
          case 1: w.age = std::nanf(""); break;
          case 2: w.age = in(-1, 0); break;
          default: w.age = in(0, 6);
        }
        w.active = pick() % 4 != 0;
        list[k] = pick() % 8 ? &w : nullptr;
      }
      const GridWaveList waves_list{list, count};
      GridWavePlan plan;
      // Made once for the list and used for all 16 points, so the waves must not change between
      // here and the last ask.
      grid_wave_plan(waves_list, &plan);
      for (int k = 0; k < 16; ++k) {
        const Vec4 p{in(-30, 30), in(-30, 30), in(-3, 3), 1.0f};
        const int32_t index = int32_t(pick() % 8) - 1;
        Vec4 point[2] = {p, p}, add[2] = {Vec4{7, 7, 7, 7}, Vec4{7, 7, 7, 7}};
        float shade[2] = {7.0f, 7.0f}, keep[2] = {7.0f, 7.0f};
        uint8_t tinted[2] = {7, 7};
        const int32_t found =
            grid_wave_apply(waves_list, &point[0], index, &shade[0], &keep[0], &add[0], &tinted[0]);
        ASSERT_EQ(grid_wave_apply_planned(plan, &point[1], index, &shade[1], &keep[1], &add[1], &tinted[1]), found);
        // A plan that names a wave answers without a search; otherwise the list is searched for
        // the point. The brackets yield the chosen counter itself, so the += reaches it. Only asks
        // that found a wave are counted.
        if (found) (plan.wave ? planned : searched) += 1;
        ASSERT_NO_FATAL_FAILURE(expect_same_answers(point, add, shade, keep, tinted));
      }
    }
  }
  fma_paths_allowed = 1;
  // Both ways of answering were asked often.
  EXPECT_GT(planned, 1000);
  // There are 2 * 400 * 16 = 12800 asks in all. The minimums make the test fail if a change to the
  // seeded lists left one way of answering almost unused.
  EXPECT_GT(searched, 300);
}

}  // namespace
}  // namespace vantor
