// Shape instances and their parameter evaluation: a new instance's fields,
// its playhead operations, the key pair of the playhead with the worked
// examples, the interpolation, and curves never read outside their keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "render/resources/shape_definitions.h"
#include "render/resources/shape_instance.h"
#include "render/resources/shape_params.h"

namespace vantor {
namespace {

// Sets the two times alone and never calls shape_instance_init, so the result suits only functions
// that read the playhead and not the set or settings.
ShapeInstance instance_at(float time, float previous = 0.0f) {
  ShapeInstance i;
  i.time = time;
  i.previous_time = previous;
  return i;
}

// Five keys 10, 20, 30, 40, 50 of "c" at ten keys per unit; constant "k".
struct Block {
  // curves keeps the address of holder, and holder the address of keys, so a Block must stay where
  // it was built: a copy would still point into the first one.
  Block() {
    shape_params_init(&params);
    params.key_count = 5;
    params.key_rate = 10;
    holder.keys = keys;
    params.curves.emplace("c", &holder);
    params.constants.emplace("k", 7.0f);
    params.constants.emplace("c", -1.0f);  // a curve wins over a constant
  }
  // The curve entry points at a member and not at heap memory, so it is taken out before params is
  // destroyed.
  ~Block() { params.curves.clear(); }
  float keys[5] = {10, 20, 30, 40, 50};
  ShapeKeyArray holder;
  ShapeParams params;
};

TEST(ShapeInstanceTest, ANewInstanceAndItsPlayhead) {
  ShapeDefinitionSet set;
  shape_set_init(&set);
  const ShapeRenderSettings settings{};
  Mat44 m;
  mat44_identity(&m);
  m.m[3][0] = 5.0f;
  const float colour[4] = {0.5f, 0.25f, 1.0f, 1.0f};
  ShapeInstance i;
  // A stale tag put in beforehand shows that the init resets the field; a new instance would have
  // an empty tag anyway.
  i.tag = "old";
  shape_instance_init(&i, &set, &settings, &m, colour, 2.0f);
  EXPECT_EQ(i.world_matrix.m[3][0], 5.0f);
  EXPECT_EQ(i.second_matrix.m[3][0], 0.0f);
  EXPECT_EQ(i.second_matrix.m[2][2], 1.0f);
  EXPECT_EQ(i.colour[1], 0.25f);
  EXPECT_EQ(i.looping, 1);
  EXPECT_EQ(i.finished, 0);
  EXPECT_EQ(i.visible, 1);
  EXPECT_EQ(i.time, 0.0f);
  EXPECT_STREQ(shape_instance_tag(&i), "");
  shape_instance_set_tag(&i, "part");
  EXPECT_STREQ(shape_instance_tag(&i), "part");
  shape_instance_set_tag(&i, nullptr);
  EXPECT_STREQ(shape_instance_tag(&i), "");

  EXPECT_FALSE(shape_instance_ready(&i));
  set.state = 4;
  EXPECT_TRUE(shape_instance_ready(&i));
  // The 2.0 given to the init scales each step: 0.5 * 2 = 1.0.
  shape_instance_advance(&i, 0.5f);
  EXPECT_EQ(i.time, 1.0f);
  EXPECT_TRUE(shape_instance_runs_forward(&i));
  // A step of 0 counts as not forward, although the playhead did not go back either.
  shape_instance_advance(&i, 0.0f);
  EXPECT_FALSE(shape_instance_runs_forward(&i));
  i.visible = 0;
  shape_instance_advance(&i, 1.0f);
  EXPECT_EQ(i.time, 1.0f) << "an invisible instance stands still";
  i.visible = 1;
  shape_instance_finish(&i);
  shape_instance_advance(&i, 1.0f);
  EXPECT_EQ(i.time, 1.0f) << "so does a finished one";
  // Steps refused while invisible or finished are not made up later: from 1.0 one step of 1.0 at
  // scale 2 gives 3.0.
  shape_instance_resume(&i);
  shape_instance_advance(&i, 1.0f);
  EXPECT_EQ(i.time, 3.0f);
  shape_instance_rewind(&i);
  EXPECT_EQ(i.time, 0.0f);
  EXPECT_EQ(i.previous_time, 0.0f);
  // Moved off 0 first, so that the reset by the stop can be seen; a stop is a finish and a rewind
  // in one.
  i.time = 2.0f;
  shape_instance_stop(&i);
  EXPECT_EQ(i.finished, 1);
  EXPECT_EQ(i.time, 0.0f);
  // Release empties the instance but does not free it, which is why one on the stack can be
  // passed.
  shape_instance_release(&i);
  EXPECT_TRUE(i.tag.empty());
}

// Time times key_rate gives the position in keys. 0.23 * 10 = 2.3 lies between keys 2 and 3 at
// 0.3, or seen backward between 3 and 2 at 0.7. 0.41 gives 4.1, whose second key 5 is beyond the
// last index 4, so the call returns true. -0.03 gives -0.3, which wraps by the four intervals
// between five keys to 3.7: keys 3 and 4 at 0.7.
TEST(ShapeParamsTest, TheKeyPairOfThePlayhead) {
  Block b;
  struct Case {
    float time;
    bool forward;
    int32_t a, b;
    float fraction;
    bool past;
  } cases[] = {
      {0.23f, true, 2, 3, 0.3f, false}, {0.23f, false, 3, 2, 0.7f, false}, {0.4f, true, 4, 4, 0.0f, false},
      {0.41f, true, 4, 5, 0.1f, true},  {-0.03f, true, 3, 4, 0.7f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time << (c.forward ? " forward" : " backward"));
    const ShapeInstance i = instance_at(c.time);
    // Start values that no case expects, so an output left unwritten fails.
    int32_t a = -9, k = -9;
    float f = -1.0f;
    EXPECT_EQ(shape_key_position(&i, &b.params, c.forward, &a, &k, &f), c.past);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(k, c.b);
    EXPECT_NEAR(f, c.fraction, 1e-5f);
  }
  // A block without curves: count and rate 0.
  ShapeParams none;
  // Both directions must end without a division by the zero count or rate doing harm, and report
  // true. Backward yields -2, an index below any key, so the functions that read values have to
  // accept it; the next test passes them that pair.
  shape_params_init(&none);
  const ShapeInstance i = instance_at(0.5f);
  int32_t a = 1, k = 1;
  float f = 1.0f;
  EXPECT_TRUE(shape_key_position(&i, &none, true, &a, &k, &f));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(k, 0);
  EXPECT_TRUE(shape_key_position(&i, &none, false, &a, &k, &f));
  EXPECT_EQ(a, -2);
  EXPECT_EQ(k, -2);
}

// The value is key a plus the fraction of the way to key b: 30 + 10 * 0.3 = 33, and backward 40 -
// 10 * 0.7 = 33. The constant -1 also stored under "c" would show at once if the curve did not
// win.
TEST(ShapeParamsTest, ValuesBetweenKeysAndNoReadOutsideThem) {
  Block b;
  const ShapeParams& p = b.params;
  EXPECT_EQ(shape_param_lerp(&p, 2, 3, "c", 0.0f), 30.0f);
  EXPECT_EQ(shape_param_lerp(&p, 2, 2, "c", 0.6f), 30.0f);
  EXPECT_NEAR(shape_param_lerp(&p, 2, 3, "c", 0.3f), 33.0f, 1e-5f);
  EXPECT_NEAR(shape_param_lerp(&p, 3, 2, "c", 0.7f), 33.0f, 1e-5f) << "backward gives the same value";
  EXPECT_EQ(shape_param_lerp(&p, 0, 4, "k", 0.5f), 7.0f) << "a constant between any keys";
  EXPECT_EQ(shape_param_lerp(&p, 0, 4, "missing", 0.5f), 0.0f);
  EXPECT_EQ(shape_param_constant(&p, "missing"), 0.0f);
  // Past the last key and below the first: the nearest key.
  EXPECT_EQ(shape_param_at_key(&p, 5, "c"), 50.0f);
  // The largest index checks that clamping does no arithmetic that overflows.
  EXPECT_EQ(shape_param_at_key(&p, INT32_MAX, "c"), 50.0f);
  EXPECT_EQ(shape_param_at_key(&p, -2, "c"), 10.0f);
  // A block whose count fell below 1 reads the constant, never its curve.
  b.params.key_count = 0;
  // p refers to b.params, so it sees the new count. The pair -2, -2 is what the backward search
  // gives for an empty block.
  EXPECT_EQ(shape_param_lerp(&p, -2, -2, "c", 0.5f), -1.0f);
}

// The walk for many names against shape_param_lerp name by name, on seeded
// blocks: curves and constants of the mesh parameters' names and others,
// curves without keys, blocks with and without keys, and sorted name lists
// with repeats, names of neither map and names past every entry.
TEST(ShapeParamsTest, TheSortedWalkGivesWhatEachLookupGives) {
  const char* const pool[] = {"",        "a",       "colourA", "colourB", "colourG", "colourR", "colourRR", "offsetX",
                              "offsetY", "offsetZ", "pixel",   "pixelA",  "pixelB",  "pixelC",  "rotationX", "rotationY",
                              "rotationZ", "scaleX", "scaleY", "scaleZ",  "vertexA", "vertexB", "zz"};
  const int pool_size = int(std::size(pool));
  std::vector<const char*> sorted_pool(std::begin(pool), std::end(pool));
  // The comparator is needed because a plain sort of char pointers would order them by address.
  // The walk relies on strcmp order, so a name added anywhere in the pool still ends up in its
  // place.
  std::sort(sorted_pool.begin(), sorted_pool.end(), [](const char* x, const char* y) { return std::strcmp(x, y) < 0; });
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    ShapeParams params;
    shape_params_init(&params);
    params.key_count = int32_t(rng() % 4) * 2;
    std::vector<std::vector<float>> keys{size_t(pool_size)};
    // Sized once and never grown, since the curves map keeps pointers to these elements.
    std::vector<ShapeKeyArray> holders{size_t(pool_size)};
    for (int n = 0; n < pool_size; ++n) {
      // Of eight picks, 0 gives a curve with keys, 1 a curve whose holder is null half of the
      // time, 2 a holder with null keys, and the other five no curve.
      const uint32_t pick = rng() % 8;
      if (pick < 3) {
        // At least one float even for a count of 0, so that such a block has a curve with a real
        // key pointer which must still be passed over.
        keys[size_t(n)].resize(size_t(std::max(params.key_count, 1)));
        for (float& k : keys[size_t(n)]) k = float(int32_t(rng() % 2001) - 1000) * 0.125f;
        holders[size_t(n)].keys = pick == 2 ? nullptr : keys[size_t(n)].data();
        params.curves.emplace(pool[n], pick == 1 && rng() % 2 ? nullptr : &holders[size_t(n)]);
      }
      // Drawn independently of the curve, so names occur with both, with either one and with
      // neither.
      if (rng() % 2) params.constants.emplace(pool[n], float(int32_t(rng() % 2001) - 1000) * 0.25f);
    }
    std::vector<const char*> names;
    for (const char* n : sorted_pool)
      for (uint32_t r = rng() % 3; r > 0; --r) names.push_back(n);
    // Both range from -2 to 6, while the largest block has keys 0 to 5, so pairs fall outside at
    // both ends.
    const int32_t a = int32_t(rng() % 9) - 2, b = int32_t(rng() % 9) - 2;
    const float t = float(rng() % 17) / 16.0f;
    // An entry the walk skips keeps -99 instead of its value, such as the 0 due for a name of
    // neither map.
    std::vector<float> got(names.size(), -99.0f);
    shape_param_lerp_sorted(&params, a, b, t, names.data(), int32_t(names.size()), got.data());
    for (size_t i = 0; i < names.size(); ++i) {
      const float want = shape_param_lerp(&params, a, b, names[i], t);
      // Compared by bytes, so a zero of the wrong sign fails too, which a float comparison would
      // let pass.
      ASSERT_EQ(std::memcmp(&got[i], &want, sizeof want), 0) << names[i] << " " << got[i] << " " << want;
    }
    // params was declared before holders and is destroyed after them, so its pointers must go
    // while the holders still exist.
    params.curves.clear();
  }
}

// shape_param_lerp must equal two separate shape_param_at_key calls bit for bit, whatever shortcut
// it takes to look the name up.
TEST(ShapeParamsTest, ValuesBetweenKeysMatchTwoLookupsOnSeededBlocks) {
  // As first written: each key looks its name up on its own.
  auto plain = [](const ShapeParams* p, int32_t a, int32_t b, const char* name, float t) {
    const float va = shape_param_at_key(p, a, name);
    const float vb = shape_param_at_key(p, b, name);
    // fma rounds once; a separate multiply and add rounds twice and can differ in the last bit,
    // which the byte comparison below would report.
    return std::fma(vb - va, t, va);
  };
  static const char* const kNames[] = {"a", "b", "ab", "ba", "c", "", "scaleX", "missing"};
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    auto value = [&] { return float(int32_t(rng() % 2001) - 1000) / 8.0f; };
    ShapeParams p;
    shape_params_init(&p);
    p.key_count = int32_t(rng() % 6);
    // Curves with and without keys, a curve slot without a holder,
    // constants beside them and some names with both.
    std::vector<std::vector<float>> keys;
    std::vector<ShapeKeyArray> holders(std::size(kNames));
    keys.reserve(std::size(kNames));
    // Stops one short of the end, so the last name, "missing", never gets an entry.
    for (size_t n = 0; n + 1 < std::size(kNames); ++n) {
      switch (rng() % 5) {
        case 0: {
          std::vector<float>& k = keys.emplace_back(size_t(std::max(p.key_count, 1)));
          for (float& v : k) v = value();
          holders[n].keys = k.data();
          p.curves[kNames[n]] = &holders[n];
          break;
        }
        case 1: p.curves[kNames[n]] = rng() % 2 ? nullptr : &holders[n]; break;
        default: break;
      }
      if (rng() % 2) p.constants[kNames[n]] = value();
    }
    for (int q = 0; q < 300; ++q) {
      const char* name = kNames[rng() % std::size(kNames)];
      // One key in ten is the lowest int32_t and one in ten the highest; the rest run from -4 to
      // 7, around the at most five keys 0 to 4.
      auto key = [&] {
        const uint32_t r = rng() % 10;
        return r == 0 ? INT32_MIN : r == 1 ? INT32_MAX : int32_t(rng() % 12) - 4;
      };
      const int32_t a = key(), b = key();
      const float t = float(rng() % 1025) / 1024.0f;
      const float got = shape_param_lerp(&p, a, b, name, t), want = plain(&p, a, b, name, t);
      ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << name << ' ' << a << ' ' << b << ' ' << t;
    }
    p.curves.clear();
  }
}

}  // namespace
}  // namespace vantor
