// The scene sphere: its mesh's counts for each subdivision, every point on
// the sphere with its radial normal, the first split of the first face, a
// second build in the same storage, and its surface answers.
#include <cmath>
#include <memory>

#include "platform/maths/random.h"
#include "../shape_fixture.h"
#include "shapes/kinds/shaped_kind_icosphere.h"

namespace vantor::testing {
namespace {

// Checks ShapedKindIcosphere by building its mesh through MeshOut and by calling its surface
// methods directly. A build points the record output at the sphere's own storage, so the sphere
// must outlive any reading of it, while the triangles arrive as a new array that the test deletes.
// Outputs that a build does not write keep MeshOut's preset marks, which is how the tests see that
// something was left alone.
float length4(const Vec4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w); }

class IcosphereTest : public ShapeTest {};

TEST_F(IcosphereTest, TheMeshOfEachSubdivisionLiesOnTheSphere) {
  // Each level cuts a triangle in four and adds one point per link, so P, L, T become P + L, 2L +
  // 3T, 4T: 12, 30, 20 gives 42, 60 + 60 = 120, 80.
  struct Case {
    uint32_t levels;
    int32_t parts, links, triangles;
  } cases[] = {{0, 12, 30, 20}, {1, 42, 120, 80}, {2, 162, 480, 320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    ShapedKindIcosphere sphere(c.levels, 10.0f);
    MeshOut out;
    out.build(sphere);
    EXPECT_EQ(out.record_count, c.parts);
    EXPECT_EQ(out.link_count, c.links);
    EXPECT_EQ(out.triangle_count, c.triangles);
    EXPECT_EQ(out.cells, reinterpret_cast<ShapeQuadRecord*>(1)) << "the cell outputs are left alone";
    EXPECT_EQ(out.cell_count, -7);
    EXPECT_EQ(out.records, sphere.mesh_parts.data());
    for (int32_t i = 0; i < out.record_count; ++i) {
      const ShapePartRecord& p = out.records[i];
      EXPECT_NEAR(length4(p.position), 10.0f, 1e-4f);
      EXPECT_EQ(p.position.w, 0.0f);
      EXPECT_NEAR(p.normal.x, p.position.x / 10.0f, 1e-6f);
      EXPECT_NEAR(p.normal.z, p.position.z / 10.0f, 1e-6f);
      EXPECT_EQ(p.weight, 1.0f) << "the record's other defaults stay";
    }
    for (int32_t i = 0; i < out.link_count; ++i) {
      EXPECT_TRUE(out.points_into_records(out.links[i].point_a));
      EXPECT_TRUE(out.points_into_records(out.links[i].point_b));
      EXPECT_NE(out.links[i].point_a, out.links[i].point_b);
    }
    for (int32_t i = 0; i < out.triangle_count; ++i) EXPECT_TRUE(out.points_into_records(out.triangles[i].corner2));
    delete[] out.triangles;
  }
}

TEST_F(IcosphereTest, TheFirstSplitAndASecondBuild) {
  ShapedKindIcosphere sphere(1, 10.0f);
  MeshOut out;
  out.build(sphere);
  // Corners point into the record array, so subtracting its start gives the part's index.
  auto index = [&](const ShapePartRecord* p) { return int(p - out.records); };
  // The first face is {0, 11, 5}. Its edge middles are 12 for {0, 11}, 13 for {11, 5} and 14 for
  // {5, 0}; three triangles keep one old corner each and the fourth joins the middles.
  const int expect[4][3] = {{0, 12, 14}, {11, 13, 12}, {5, 14, 13}, {12, 13, 14}};
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(index(out.triangles[t].corner0), expect[t][0]) << t;
    EXPECT_EQ(index(out.triangles[t].corner1), expect[t][1]) << t;
    EXPECT_EQ(index(out.triangles[t].corner2), expect[t][2]) << t;
  }
  // Part 12 is the middle of {0, 11} pushed onto the sphere.
  const Vec4& a = out.records[0].position;
  const Vec4& b = out.records[11].position;
  // The sum needs no halving, since normalising drops the scale.
  Vec4 mid{a.x + b.x, a.y + b.y, a.z + b.z, 0.0f};
  vec4_normalize(&mid);
  expect_vec(out.records[12].position, Vec4{mid.x * 10, mid.y * 10, mid.z * 10, 0.0f});
  // The icosahedron's first corner: (-1, t, 0) on the sphere.
  const float t = 0.5f * (std::sqrt(5.0f) + 1.0f), n = std::sqrt(1.0f + t * t);
  EXPECT_NEAR(out.records[0].position.x, -10.0f / n, 1e-5f);
  EXPECT_NEAR(out.records[0].position.y, 10.0f * t / n, 1e-5f);

  MeshOut again;
  again.build(sphere);
  EXPECT_EQ(again.records, out.records) << "the storage is kept";
  EXPECT_EQ(again.links, out.links);
  EXPECT_EQ(again.record_count, 42);
  EXPECT_NE(again.triangles, out.triangles) << "a fresh triangle array";
  delete[] out.triangles;
  delete[] again.triangles;
}

TEST_F(IcosphereTest, ASubdivisionBeyondTheMeshLimitsWritesNothing) {
  // Nine levels would take 10 * 4^9 + 2 = 2,621,442 points and 20 * 4^9 = 5,242,880 triangles.
  ShapedKindIcosphere sphere(9, 1.0f);
  MeshOut out;
  out.build(sphere);
  EXPECT_TRUE(out.untouched());
  EXPECT_EQ(out.triangles, reinterpret_cast<ShapeTriangleRecord*>(1));
}

TEST_F(IcosphereTest, SurfaceAnswers) {
  const float r = 10.0f;
  ShapedKindIcosphere sphere(1, r);
  EXPECT_EQ(sphere.bounds.z, r);
  EXPECT_EQ(sphere.get_kind(), kBaseKind);
  int32_t hint = 5;
  Vec4 n;
  const Vec4 above{0, 2 * r, 0, 1};
  expect_vec(*sphere.surface_normal_at(&n, &above, &hint), Vec4{0, 1, 0, 0});
  EXPECT_EQ(hint, 5);
  const Vec4 origin{};
  // The centre has no radial direction, so the answer is the zero vector.
  expect_vec(*sphere.surface_normal_at(&n, &origin, &hint), Vec4{});
  Vec4 p = above, d{1, 1, 0, 0}, e{0, 3, 4, 0};
  // The point lands at radius 10 + 2 and keeps its w. The normal there is +y: d loses its y and
  // becomes unit x, while e, of length 5, is cut to (0, 0, 4) and stretched back to 5.
  sphere.place_on_surface(&p, &d, &e, nullptr, &hint, 2.0f);
  expect_vec(p, Vec4{0, r + 2.0f, 0, 1});
  expect_vec(d, Vec4{1, 0, 0, 0});
  expect_vec(e, Vec4{0, 0, 5, 0}, "tangent, keeping its length");
  Vec4 v{2, 2, 0, 0};
  // Unlike the velocity above, the result is a unit vector: (2, 2, 0) loses y, then 2 shrinks to
  // 1.
  sphere.make_tangent(&above, &v, &hint);
  expect_vec(v, Vec4{1, 0, 0, 0});
  Vec4 wall{1, 1, 1, 1};
  EXPECT_FALSE(sphere.keep_disc_inside(&p, &wall, nullptr, 1.0f));
  std::vector<ShapeEdgeRecord> edges;
  sphere.append_edge_records(edges);
  EXPECT_TRUE(edges.empty());

  // The last index becomes -1 in the cast; these three all give the top of the sphere.
  for (uint32_t i : {0u, 9u, 0xFFFFFFFFu}) expect_vec(*sphere.default_point(&n, int32_t(i)), Vec4{0, r, 0, 0});
  sphere.default_point(&n, 6);  // v Rx(A) Rz(B)
  // The values match angles of 0.3 and 0.5 radians: 10 cos 0.3 sin 0.5, 10 cos 0.3 cos 0.5 and 10
  // sin 0.3.
  EXPECT_NEAR(n.x, 4.5801f, 1e-3f);
  EXPECT_NEAR(n.y, 8.3839f, 1e-3f);
  EXPECT_NEAR(n.z, 2.9552f, 1e-3f);
  EXPECT_EQ(n.w, 0.0f);

  // Copied before the points are drawn, so 20 points at two draws each leave the game's generator
  // 40 steps ahead of it.
  RandomMt19937 copy = game_random();
  for (int i = 0; i < 20; ++i) {
    sphere.random_point(&n);
    EXPECT_NEAR(length4(n), r, 1e-4f);
    EXPECT_EQ(n.w, 0.0f);
  }
  for (int i = 0; i < 40; ++i) mt19937_next(&copy);
  EXPECT_EQ(mt19937_next(&copy), mt19937_next(&game_random())) << "two draws a point";
}

TEST_F(IcosphereTest, TheMakerGivesASphereOfTheLevelAndSize) {
  std::unique_ptr<ShapedKind> made(mesh_shape_construct(2, 5.0f));
  auto* sphere = dynamic_cast<ShapedKindIcosphere*>(made.get());
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->subdivision_levels, 2u);
  EXPECT_EQ(sphere->sphere_radius, 5.0f);
  EXPECT_EQ(sphere->definition, nullptr);
  EXPECT_EQ(sphere->def_scale, 0.0f);
  EXPECT_TRUE(sphere->start_points.empty());
}

}  // namespace
}  // namespace vantor::testing
