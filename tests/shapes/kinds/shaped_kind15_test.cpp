// Kind 15, the spherical cap: its sphere, normals, settles and the polar
// limit that keeps a body inside the rim, the apex start points, the rim
// outline (chained from its own first edge whatever the list held), the
// ring mesh with its apex fan, and a definition without a cap height.
#include <gtest/gtest.h>

#include <cmath>

#include "kind_checks.h"
#include "shapes/kinds/shaped_kind15.h"
#include "support/log_capture.h"

namespace vantor {
namespace {

using testing::expect_vec;
using testing::MeshOut;
using testing::ShapeTest;

// `what` labels a failed component, so one helper can serve many points in the same test.
void expect_near(const Vec4& v, const Vec4& want, float tolerance, const char* what) {
  EXPECT_NEAR(v.x, want.x, tolerance) << what;
  EXPECT_NEAR(v.y, want.y, tolerance) << what;
  EXPECT_NEAR(v.z, want.z, tolerance) << what;
  EXPECT_NEAR(v.w, want.w, tolerance) << what;
}

class Kind15 : public ShapeTest {
 protected:
  Kind15() : d(testing::definition_of(15, {4, 2, 3})), cap(&d, 1.0f) {}
  // Declared before `cap` because members initialise in declaration order and the shape is built
  // from a pointer to this definition.
  KindDefinition d;
  ShapedKind15 cap;
};

// The sphere passes through the rim (radius 4, z -1) and the apex (z 1). Its radius is (16 + 4) /
// (2 * 2) = 5, which puts its centre at z 1 - 5 = -4, with the rim 3 above that.
TEST_F(Kind15, SphereNormalsAndSettles) {
  EXPECT_FLOAT_EQ(cap.sphere_radius, 5.0f);
  EXPECT_FLOAT_EQ(cap.sphere_centre_z, -4.0f);
  expect_vec(cap.bounds, {4, 4, 1, 0});
  EXPECT_NEAR(cap.rim_angle(), std::atan2(4.0f, 3.0f), 1e-5f);
  EXPECT_NEAR(cap.top_angle(), 0.78539816f, 1e-5f);
  expect_near(testing::normal_of(cap, Vec4{4, 0, -1, 1}), {0.8f, 0, 0.6f, 0}, 1e-5f, "rim");
  expect_near(testing::normal_of(cap, Vec4{0, 0, 1, 1}), {0, 0, 1, 0}, 1e-5f, "apex");
  // At the sphere's centre no direction exists, so the normal is all zeros instead of a NaN from
  // normalising nothing.
  expect_vec(testing::normal_of(cap, Vec4{0, 0, -4, 1}), {0, 0, 0, 0});
  // A clearance of 1 settles the point at distance 6 from the centre: 6 * 0.8 = 4.8 across and -4
  // + 6 * 0.6 = -0.4 in z.
  expect_near(testing::settled(cap, Vec4{4, 0, -1, 1}, 1.0f), {4.8f, 0, -0.4f, 1}, 1e-5f, "raised");
  for (int32_t index : {0, 1, 2, 9, -1}) {
    Vec4 p;
    cap.default_point(&p, index);
    expect_near(p, {0, 0, 1, 1}, 1e-5f, "apex start");
  }
}

// The limit is the rim angle less atan(radius / 5). For radius 1 that is 0.9273 - 0.1974 = 0.7299,
// giving x = 5 * sin = 3.334 and z = -4 + 5 * cos = -0.274. The normal is the tangent there,
// pointing back up toward the apex.
TEST_F(Kind15, AClampedCentreStaysInsideTheRim) {
  struct Case {
    Vec4 centre;
    float radius;
    bool moved;
    Vec4 to, normal;
  } cases[] = {
      {{3, 0, 0, 1}, 0.5f, false, {3, 0, 0, 1}, {7, 7, 7, 7}},
      {{4, 0, -1, 1}, 1.0f, true, {3.3340f, 0, -0.2738f, 1}, {-0.7452f, 0, 0.6668f, 0}},
      {{0, 0, 1, 1}, 1.0f, false, {0, 0, 1, 1}, {7, 7, 7, 7}},   // on the axis
      {{0, 0, -4, 1}, 1.0f, false, {0, 0, -4, 1}, {7, 7, 7, 7}},  // at the centre
  };
  for (const Case& c : cases) {
    // The sevens show that the normal is left unwritten when the centre does not move.
    Vec4 p = c.centre, n{7, 7, 7, 7};
    EXPECT_EQ(cap.keep_disc_inside(&p, &n, nullptr, c.radius), c.moved);
    expect_near(p, c.to, 1e-3f, "centre");
    expect_near(n, c.normal, 1e-3f, "normal");
  }
}

TEST_F(Kind15, RimOutlineChainsFromItsOwnFirstEdge) {
  std::vector<ShapeEdgeRecord> list(3);
  // A recognisable wrong end point: chaining from a record already in the list would carry the 99s
  // into the outline.
  list[0].end = Vec4{99, 99, 99, 1};
  cap.append_edge_records(list);
  ASSERT_EQ(list.size(), 3u + 64u);
  expect_vec(list[3].start, {4, 0, -1, 1});
  testing::expect_closed_loop(list, 3, 1, 64);
  for (size_t i = 3; i < list.size(); ++i) {
    const ShapeEdgeRecord& e = list[i];
    EXPECT_NEAR(std::hypot(e.end.x, e.end.y), 4.0f, 1e-4f);
    EXPECT_EQ(e.end.z, -1.0f);
    EXPECT_NEAR(std::hypot(e.normal.x, e.normal.y), 1.0f, 1e-4f);
    EXPECT_EQ(e.normal.z, 0.0f);
    // Counter-clockwise seen from +z, each normal out through its midpoint.
    EXPECT_GT(e.start.x * e.end.y - e.start.y * e.end.x, 0.0f);
    EXPECT_GT(e.normal.x * (e.start.x + e.end.x) + e.normal.y * (e.start.y + e.end.y), 0.0f);
  }
}

TEST_F(Kind15, RingMeshWithItsApexFan) {
  mesh_block_size_set(2);
  shape_tuning().weight_scale = 1.5f;
  MeshOut m;
  m.build(cap);
  // Two rings of 26 columns plus the apex make 53 records. These counts are asserted because the
  // fixed indices below depend on them.
  ASSERT_EQ(m.record_count, 53);
  ASSERT_EQ(m.link_count, 104);
  ASSERT_EQ(m.cell_count, 52);
  expect_vec(m.records[52].position, {0, 0, 1, 0});
  EXPECT_EQ(m.records[52].weight, 1.0f);
  const ShapePartRecord& top = m.records[0];
  // The upper ring sits at pi/4 on the sphere: 5 * sin = 3.5355 across, and z = -4 + 3.5355 =
  // -0.4645.
  EXPECT_NEAR(std::hypot(top.position.x, top.position.y), 3.5355f, 1e-3f);
  EXPECT_NEAR(top.position.z, -0.4645f, 1e-3f);
  // The weight grows with the angle from the rim: 1.5 * (1 - 0.7854 / 0.9273) = 0.2295. The apex
  // would reach 1.5 but stays at 1.
  EXPECT_NEAR(top.weight, 0.2295f, 1e-3f);
  EXPECT_NEAR(m.records[26].position.x, 4.0f, 1e-4f);
  EXPECT_NEAR(m.records[26].position.z, -1.0f, 1e-4f);
  EXPECT_EQ(m.records[26].weight, 0.0f);
  for (int32_t i = 78; i < 104; ++i) EXPECT_EQ(m.links[i].line_phase, -1) << i;
  auto index = [&](const ShapePartRecord* p) { return p - m.records; };
  // Cells 26 to 51 are the fan, each joining two neighbours of the upper ring to record 52. The
  // last one wraps round to column 0.
  EXPECT_EQ(index(m.cells[26].corner0), 1);
  EXPECT_EQ(index(m.cells[26].corner1), 0);
  EXPECT_EQ(index(m.cells[26].corner2), 52);
  EXPECT_EQ(index(m.cells[51].corner0), 0);
  EXPECT_EQ(index(m.cells[51].corner1), 25);
  m.release();
  // A top ring at the rim leaves no rings between.
  const KindDefinition flat = testing::definition_of(15, {4, 2, 4});
  ShapedKind15 none_between(&flat, 1.0f);
  MeshOut none;
  none.build(none_between);
  EXPECT_TRUE(none.untouched());
}

TEST_F(ShapeTest, Kind15WithoutACapHeightPlaysAtTheFloor) {
  // Capturing has to begin before the shape is built, since construction is what logs the bad
  // height.
  LogCapture log;
  KindDefinition d = testing::definition_of(15, {4, 0, 3});
  d.name = "bowl";
  ShapedKind15 cap(&d, 1.0f);
  EXPECT_EQ(LogCapture::count(log.take(), "definition \"bowl\": cap height"), 1u);
  EXPECT_EQ(cap.cap_height, shape_constants::kDimensionFloor);
  // A height of exactly 0 would make the sphere's radius infinite; the floor keeps it finite.
  EXPECT_TRUE(std::isfinite(cap.sphere_radius));
  EXPECT_TRUE(std::isfinite(cap.sphere_centre_z));
  const Vec4 s = testing::settled(cap, Vec4{1, 1, 0, 1});
  for (float f : {s.x, s.y, s.z, s.w}) EXPECT_TRUE(std::isfinite(f));
  Vec4 r;
  cap.random_point(&r);
  for (float f : {r.x, r.y, r.z}) EXPECT_TRUE(std::isfinite(f));
}

}  // namespace
}  // namespace vantor
