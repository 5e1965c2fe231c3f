// The game view's kept basis and matrices against the plain builds: seeded
// runs of their arguments, repeated, changed in one value, or changed in
// bits alone (signed zeros, NaNs), in every order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "render/camera/view_tail.h"

namespace vantor {
namespace {

// Bit for bit, a NaN matching any NaN.
bool same(const Mat44& a, const Mat44& b) {
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) {
      const float x = a.m[r][k], y = b.m[r][k];
      if (std::isnan(x) && std::isnan(y)) continue;
      if (std::memcmp(&x, &y, sizeof x) != 0) return false;
    }
  return true;
}

TEST(ViewTail, KeptMatricesAreTheOnesTheirWorldAndLensMakeNow) {
  std::mt19937 random(94);
  std::uniform_real_distribution<float> value(-4.0f, 4.0f);
  Mat44 world;
  ViewLens lens{1.0f, 1.5f, 0.5f, 900.0f, 1.0f, 0.0f, 0.0f};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) world.m[r][k] = value(random);
  for (int step = 0; step < 4000; ++step) {
    switch (random() % 6) {
      case 0:  // the same again
      case 1:
        break;
      case 2:
        world.m[random() % 4][random() % 4] = value(random);
        break;
      case 3: {
        float* f = &lens.fov_factor + random() % 7;
        *f = random() % 4 == 0 ? -*f : value(random);
        break;
      }
      case 4: {
        // Same value, other bits; or a NaN in place of a number.
        float& f = world.m[random() % 4][random() % 4];
        const uint32_t pick = random() % 3;
        f = pick == 0 ? (f == 0.0f ? -f : 0.0f) : pick == 1 ? std::nanf("") : -0.0f;
        break;
      }
      default: {
        float* f = &lens.fov_factor + random() % 7;
        *f = random() % 2 == 0 ? 0.0f : -0.0f;
        break;
      }
    }
    ViewTail want;
    view_tail_make(world, lens, &want);
    const ViewTail& got = view_tail_of(world, lens);
    ASSERT_TRUE(same(got.view, want.view)) << step;
    ASSERT_TRUE(same(got.projection, want.projection)) << step;
    ASSERT_TRUE(same(got.view_projection, want.view_projection)) << step;
  }
}

TEST(ViewTail, KeptBasisIsTheOneItsArgumentsMakeNow) {
  std::mt19937 random(95);
  std::uniform_real_distribution<float> value(-4.0f, 4.0f);
  Vec4 from[4];
  float roll = 0.25f;
  for (Vec4& v : from) v = Vec4{value(random), value(random), value(random), value(random)};
  for (int step = 0; step < 4000; ++step) {
    float* f = &from[random() % 4].x + random() % 4;
    switch (random() % 6) {
      case 0:
      case 1:
        break;
      case 2:
        *f = value(random);
        break;
      case 3:
        roll = random() % 3 == 0 ? -roll : value(random);
        break;
      case 4:
        *f = *f == 0.0f ? -*f : random() % 2 == 0 ? 0.0f : std::nanf("");
        break;
      default:
        if (random() % 2 == 0) roll = roll == 0.0f ? -roll : 0.0f;
        else *f = -0.0f;
        break;
    }
    const Mat44 want = camera_basis(from[0], from[1], from[2], from[3], roll);
    const Mat44& got = camera_basis_of(from[0], from[1], from[2], from[3], roll);
    ASSERT_TRUE(same(got, want)) << step;
  }
}

}  // namespace
}  // namespace vantor
