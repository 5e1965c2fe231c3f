// Kind 6, the waisted capsule: its waist profile, where the tube ends and
// the caps begin, its start places at the radius, its mesh of one-ring caps,
// and a definition without a waist.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind6.h"
#include "support/log_capture.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind6WaistProfileAndItsNormals) {
  ShapedKind6 capsule(4.0f, 6.0f, 0.3f, 3.0f, 4.0f, 0, 1.0f);
  expect_vec(capsule.bounds, {4, 4, 10, 0});
  EXPECT_EQ(capsule.waist_half_width, 4.0f);
  EXPECT_NEAR(capsule.profile_radius(0), 3.0f, 1e-5f);
  EXPECT_NEAR(capsule.profile_radius(4), 4.0f, 1e-5f);
  EXPECT_NEAR(capsule.profile_radius(5), 4.0f, 1e-5f);
  EXPECT_NEAR(capsule.profile_radius(-2), capsule.profile_radius(2), 1e-6f);
  // At z = +-b a point is on the tube; past it, on the cap.
  expect_vec(testing::normal_of(capsule, Vec4{4, 0, 6, 1}), {1, 0, 0, 0});
  const Vec4 cap = testing::normal_of(capsule, Vec4{3, 0, 7, 1});
  EXPECT_NEAR(cap.x, 0.94868f, 1e-4f);
  EXPECT_NEAR(cap.z, 0.31623f, 1e-4f);
  // Where the profile narrows toward the middle the normal leans toward it;
  // beyond the waist it is radial.
  EXPECT_LT(testing::normal_of(capsule, Vec4{3.5f, 0, 2, 1}).z, 0.0f);
  EXPECT_GT(testing::normal_of(capsule, Vec4{3.5f, 0, -2, 1}).z, 0.0f);
  expect_vec(testing::normal_of(capsule, Vec4{0, 4, 5, 1}), {0, 1, 0, 0});
  // On the axis the tube has no direction: the body stays on the axis.
  expect_vec(testing::normal_of(capsule, Vec4{0, 0, 1, 1}), {0, 0, 0, 0});
  EXPECT_EQ(testing::settled(capsule, Vec4{0, 0, 1, 0}).w, 1.0f);
  Vec4 zero, other;
  capsule.default_point(&zero, 0);
  for (int32_t index : {9, -1}) {
    capsule.default_point(&other, index);
    expect_vec(other, zero);
  }
  // The start places stand at the radius, whatever the waist there.
  expect_vec(zero, {0, 4, 0, 1});
  Vec4 place;
  capsule.default_point(&place, 1);
  expect_vec(place, {0, 4, 2, 1});
  capsule.default_point(&place, 3);
  EXPECT_NEAR(std::hypot(place.x, place.y), 4.0f, 1e-5f);
  EXPECT_EQ(place.z, 0.0f);
  EXPECT_EQ(place.w, 1.0f);
}

TEST_F(ShapeTest, Kind6SettleTakesTheDirectionsPartAlongTheNormalZAndWFirst) {
  ShapedKind6 capsule(4.0f, 6.0f, 0.3f, 3.0f, 4.0f, 0, 1.0f);
  for (int i = 0; i < 64; ++i) {
    const float t = 0.37f * float(i);
    Vec4 p{3.0f * std::cos(t), 2.5f * std::sin(t), 7.3f + 0.01f * float(i), 1.0f};
    const Vec4 d0{0.3f + 0.11f * float(i % 7), -0.7f + 0.05f * float(i % 11), 0.9f - 0.03f * float(i % 13), 0.0f};
    Vec4 d = d0, v{};
    int32_t hint = -1;
    // On the +z cap: the normal runs from the cap's centre.
    Vec4 n{p.x, p.y, p.z - 6.0f, 0.0f}, unit;
    vec4_normalize_to(&unit, &n);
    capsule.place_on_surface(&p, &d, &v, nullptr, &hint, 0.0f);
    const float k = ((d0.z * unit.z + d0.w * unit.w) + d0.y * unit.y) + d0.x * unit.x;
    Vec4 e{d0.x - k * unit.x, d0.y - k * unit.y, d0.z - k * unit.z, d0.w - k * unit.w};
    vec4_normalize(&e);
    EXPECT_EQ(d.x, e.x) << i;
    EXPECT_EQ(d.y, e.y) << i;
    EXPECT_EQ(d.z, e.z) << i;
  }
}

TEST_F(ShapeTest, Kind6OneRingCapsJoinTheTube) {
  mesh_block_size_set(1);
  ShapedKind6 capsule(1.0f, 3.0f, 0.6f, 0.8f, 2.0f, 1, 1.0f);
  MeshOut m;
  m.build(capsule);
  ASSERT_FALSE(m.untouched());
  testing::MeshChecks checks;
  checks.off_surface = checks.unlinked = [](const ShapePartRecord& r, int32_t) { return r.position.w == 0.0f; };
  testing::expect_mesh(capsule, m, checks);
  m.release();
}

TEST_F(ShapeTest, Kind6WithoutAWaistHasNone) {
  // (A limit that does not compare leaves the half length as the waist.)
  for (const float limit : {0.0f, -1.0f}) {
    LogCapture log;
    KindDefinition d = testing::definition_of(6, {4, 6, 0.3f, 3, limit, 0});
    d.name = "pill";
    ShapedKind6 capsule(&d, 1.0f);
    EXPECT_EQ(LogCapture::count(log.take(), "definition \"pill\": waist half width"), 1u) << limit;
    EXPECT_FALSE(capsule.waist);
    for (const float z : {0.0f, 1.0f, -3.0f}) EXPECT_NEAR(capsule.profile_radius(z), 4.0f, 1e-5f);
    const Vec4 s = testing::settled(capsule, Vec4{3, 1, 0, 1});
    for (float f : {s.x, s.y, s.z, s.w}) EXPECT_TRUE(std::isfinite(f));
  }
}

}  // namespace
}  // namespace vantor
