// Kind 14, the rounded disc: its profile and face normals (tilting with the
// profile's slope whichever way it falls), the rim, the closed surface, the
// ring counts of its mesh, and a definition without a disc radius.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "platform/maths/random.h"
#include "shapes/kinds/shaped_kind14.h"
#include "support/log_capture.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

TEST_F(ShapeTest, Kind14ProfileRunsFromTheCentreHeightToTheRimRadius) {
  const KindDefinition d = testing::definition_of(14, {10, 1, 2, 5});
  ShapedKind14 disc(&d, 1.0f);
  expect_vec(disc.bounds, {12, 12, 5, 0});
  struct Row {
    float x, height;
  } rows[] = {{0, 5}, {5, 3.5f}, {10, 2}, {12, 2}, {-3, kind14_profile_height(&disc, 3)}};
  for (const Row& r : rows) EXPECT_NEAR(kind14_profile_height(&disc, r.x), r.height, 1e-5f) << r.x;

  disc.slope_angle = 0.3f;
  struct Normal {
    Vec4 at;
    float side, distance;
    Vec4 want;
  } normals[] = {{{1, 0, 0, 1}, 1, 5, {-0.29552f, 0, 0.95534f, 0}},  {{1, 0, 0, 1}, -1, 5, {-0.29552f, 0, -0.95534f, 0}},
                 {{1, 0, 0, 1}, 1, 0, {0, 0, 1, 0}},                  {{1, 0, 0, 1}, 1, 10, {0, 0, 1, 0}},
                 {{0, 0, 0, 1}, 1, 0, {0, 0, 1, 0}},                  {{0, 0, 0, 1}, 0, 0, {0, 0, -1, 0}}};
  for (const Normal& n : normals) {
    Vec4 out;
    kind14_profile_normal(&out, &disc, &n.at, n.side, n.distance);
    EXPECT_NEAR(out.x, n.want.x, 1e-4f);
    EXPECT_NEAR(out.y, n.want.y, 1e-4f);
    EXPECT_NEAR(out.z, n.want.z, 1e-4f);
    EXPECT_EQ(out.w, 0.0f);
  }
}

// The face normal tilts against the profile's slope: outward where the face
// falls away from the axis, inward where it rises toward the rim.
TEST_F(ShapeTest, Kind14FaceNormalsLeanWithTheProfile) {
  for (const float centre : {1.0f, 4.0f}) {
    const KindDefinition d = testing::definition_of(14, {10, 1, 2, centre});
    ShapedKind14 disc(&d, 1.0f);
    for (const float r : {2.5f, 5.0f, 7.5f}) {
      const float slope = (kind14_profile_height(&disc, r + 0.01f) - kind14_profile_height(&disc, r - 0.01f)) / 0.02f;
      for (const float side : {1.0f, -1.0f}) {
        const Vec4 at{r, 0, side * kind14_profile_height(&disc, r), 1};
        const Vec4 n = testing::normal_of(disc, at);
        EXPECT_LT(n.x * slope * side * side, 0.0f) << centre << " " << r << " " << side;
        EXPECT_GT(n.z * side, 0.0f);
      }
    }
  }
}

// The generator word that the next draw tempers into `out`.
uint32_t untempered(uint32_t y) {
  y ^= y >> 18;
  y ^= (y << 15) & 0xEFC60000u;
  uint32_t r = y;
  for (int i = 0; i < 5; ++i) r = y ^ ((r << 7) & 0x9D2C5680u);
  y = r;
  for (int i = 0; i < 3; ++i) r = y ^ (r >> 11);
  return r;
}

// A face point stands off the plane along the face normal (w 0); a rim point
// goes out from the rim circle along a direction whose w of -1 takes part in
// its length, so its w is not 1.
TEST_F(ShapeTest, Kind14RandomPointsFromTheirThreeDraws) {
  const KindDefinition d = testing::definition_of(14, {10, 1, 2, 5});
  ShapedKind14 disc(&d, 1.0f);
  Vec4 n6;
  const Vec4 at6{6, 0, 0, 0};
  kind14_profile_normal(&n6, &disc, &at6, 0.0f, 6.0f);
  const float h6 = kind14_profile_height(&disc, 6.0f);
  ASSERT_NE(n6.x, 0.0f);
  struct Row {
    uint32_t draws[3];
    Vec4 want;
  } rows[] = {{{0, 0, 0}, {0, 0, -5, 0}},
              {{0xFFFFFFFFu, 0, 0x80000000u}, {11.788854f, 0, 0, 0.105573f}},
              {{0x40000000u, 0, 0x80000000u}, {6 + h6 * n6.x, 0, h6 * n6.z, 0}}};
  const RandomMt19937 saved = game_random();
  for (const Row& r : rows) {
    RandomMt19937& g = game_random();
    g.index = 0;
    for (int i = 0; i < 3; ++i) g.words[i] = untempered(r.draws[i]);
    Vec4 p;
    disc.random_point(&p);
    EXPECT_NEAR(p.x, r.want.x, 1e-4f) << r.draws[0];
    EXPECT_NEAR(p.y, r.want.y, 1e-4f);
    EXPECT_NEAR(p.z, r.want.z, 1e-4f);
    EXPECT_NEAR(p.w, r.want.w, 1e-4f);
  }
  game_random() = saved;
}

TEST_F(ShapeTest, Kind14IsClosedAndItsFacesMeetTheRim) {
  const KindDefinition d = testing::definition_of(14, {10, 2, 2, 1});
  ShapedKind14 disc(&d, 1.0f);
  Vec4 p{3, 4, 0, 1}, n{7, 7, 7, 7};
  EXPECT_FALSE(disc.keep_disc_inside(&p, &n, nullptr, 50.0f));
  expect_vec(p, {3, 4, 0, 1});
  std::vector<ShapeEdgeRecord> list(2);
  disc.append_edge_records(list);
  EXPECT_EQ(list.size(), 2u);
  // On the disc radius a point is a face point; just past it, the rim's
  // normal there is the face's.
  const Vec4 edge = testing::normal_of(disc, Vec4{10, 0, 2, 1});
  const Vec4 past = testing::normal_of(disc, Vec4{10.0001f, 0, 2, 1});
  expect_vec(edge, {0, 0, 1, 0});
  EXPECT_NEAR(past.z, 1.0f, 1e-3f);
  // A face point at z = 0 goes onto the lower face.
  EXPECT_LT(testing::settled(disc, Vec4{3, 0, 0, 1}).z, 0.0f);
  for (int32_t index : {0, 9, -1}) {
    Vec4 s;
    disc.default_point(&s, index);
    expect_vec(s, {0, 0, 1, 1});
  }
}

TEST_F(ShapeTest, Kind14MeshRingsAndItsTwoCentres) {
  mesh_block_size_set(1);
  const KindDefinition d = testing::definition_of(14, {10, 2, 1, 1});
  ShapedKind14 disc(&d, 1.0f);
  MeshOut m;
  m.build(disc);
  ASSERT_FALSE(m.untouched());
  // Eight rings a spoke, from 2 out to 10.
  for (int32_t j = 0; j < 8; ++j)
    EXPECT_NEAR(std::hypot(m.records[j].position.x, m.records[j].position.y), 2.0f + float(j) * 8.0f / 7.0f, 1e-4f);
  expect_vec(m.records[m.record_count - 2].position, {0, 0, -1, 0});
  expect_vec(m.records[m.record_count - 1].position, {0, 0, 1, 0});
  m.release();
  // A rim too thin for four rows builds nothing.
  const KindDefinition thin = testing::definition_of(14, {10, 2, 0.5f, 1});
  ShapedKind14 flat(&thin, 1.0f);
  MeshOut none;
  none.build(flat);
  EXPECT_TRUE(none.untouched());
}

TEST_F(ShapeTest, Kind14WithoutADiscRadiusPlaysAtTheFloor) {
  for (const float radius : {0.0f, -3.0f, std::nanf("")}) {
    LogCapture log;
    KindDefinition d = testing::definition_of(14, {radius, 0, 2, 1});
    d.name = "lens";
    ShapedKind14 disc(&d, 1.0f);
    const std::string lines = log.take();
    EXPECT_EQ(LogCapture::count(lines, "definition \"lens\": disc radius"), 1u) << lines;
    EXPECT_EQ(disc.disc_radius, shape_constants::kDimensionFloor);
    for (const Vec4& at : {Vec4{0, 0, 1, 1}, Vec4{0.001f, 0, 1, 1}, Vec4{5, 5, -1, 1}}) {
      const Vec4 s = testing::settled(disc, at);
      const Vec4 n = testing::normal_of(disc, s);
      for (float f : {s.x, s.y, s.z, s.w, n.x, n.y, n.z}) EXPECT_TRUE(std::isfinite(f));
      EXPECT_TRUE(std::isfinite(kind14_profile_height(&disc, at.x)));
    }
  }
  // A valid definition says nothing.
  LogCapture log;
  const KindDefinition d = testing::definition_of(14, {10, 2, 2, 1});
  ShapedKind14 disc(&d, 1.0f);
  EXPECT_EQ(disc.disc_radius, 10.0f);
  EXPECT_EQ(log.take().find("not a positive"), std::string::npos);
}

}  // namespace
}  // namespace vantor
