// What every play-field kind keeps, over one small definition of each kind
// (both sides of kind 1, both profiles of kinds 6 and 14, both twists of
// kind 7): unit normals facing out; settles on the surface at the height
// asked that a second settle leaves alone, with tangent directions and
// velocities that keep their speed; random and start points on the
// surface; meshes whose records lie on the surface and whose links and
// cells hang together; and builds that ran out of memory or were given a
// bad spacing writing nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kind_checks.h"
#include "platform/maths/random.h"
#include "shapes/kind_base.h"
#include "shapes/kind_factory.h"
#include "shapes/kinds/shaped_kind14.h"
#include "shapes/kinds/shaped_kind6.h"

namespace vantor {
namespace {

using testing::definition_of;
using testing::dot4;
using testing::MeshChecks;
using testing::MeshOut;
using testing::ShapeTest;
using tools::kind_word_value;

struct ShapeDeleter {
  void operator()(ShapedKind* s) const { kind_base_delete(s, 1); }
};
using ShapePtr = std::unique_ptr<ShapedKind, ShapeDeleter>;

// Which way a normal at a settled point must face.
enum class Facing { kUp, kFromAxis, kToAxis, kFromCentre, kFromZ, kAny };

struct Row {
  const char* what;
  uint32_t kind;
  std::vector<float> values;
  Facing facing;
  float spacing = 1.0f;
  // Heights are along the normal (the profiled kinds raise along z or the
  // radius instead).
  bool along_normal = true;
  float tolerance = 1e-3f;
  float point_tolerance = 1e-3f;  // random and start points
  // Random points of a kind that stands them off its surface.
  float random_tolerance = -1.0f;  // point_tolerance when negative
  float centre_z = 0.0f;  // of the sphere a kFromCentre normal faces away from
  // Start places that stand at this distance from the z axis, not on the
  // surface (0: on the surface).
  float start_radius = 0.0f;
  MeshChecks mesh;
};

bool faces(Facing f, const Vec4& p, const Vec4& n, float centre_z) {
  switch (f) {
    case Facing::kUp: return n.z > 0.99f;
    case Facing::kFromAxis: return p.x * n.x + p.y * n.y > 0.0f;
    case Facing::kToAxis: return p.x * n.x + p.y * n.y < 0.0f;
    case Facing::kFromCentre: return p.x * n.x + p.y * n.y + (p.z - centre_z) * n.z > 0.0f;
    case Facing::kFromZ: return p.z * n.z >= 0.0f;
    case Facing::kAny: return true;
  }
  return false;
}

// Places round the field and past it, none on an axis or at a centre.
std::vector<Vec4> places(const Vec4& b) {
  static const float f[][3] = {{0.8f, 0.3f, 0.7f},    {-0.45f, 0.62f, 0.2f}, {0.15f, -0.7f, -0.55f},
                               {-0.6f, -0.25f, 0.9f}, {1.3f, 0.4f, -0.3f},   {0.35f, 1.2f, 1.4f},
                               {-0.9f, 0.85f, -0.8f}, {0.05f, -0.95f, 0.1f}};
  std::vector<Vec4> out;
  const float bx = b.x > 0 ? b.x : 1, by = b.y > 0 ? b.y : 1, bz = b.z > 0 ? b.z : 1;
  for (const auto& k : f) out.push_back(Vec4{bx * k[0], by * k[1], bz * k[2] + 0.01f, 1.0f});
  return out;
}

bool w_zero(const ShapePartRecord& r, int32_t) { return r.position.w == 0.0f; }

Row row_of(const char* what, uint32_t kind, std::vector<float> values, Facing facing) {
  Row r;
  r.what = what;
  r.kind = kind;
  r.values = std::move(values);
  r.facing = facing;
  return r;
}

std::vector<Row> rows() {
  const float one_byte = kind_word_value(1u << 24);
  std::vector<Row> r;
  r.push_back(row_of("cylinder outside", 1, {10, 6, 0}, Facing::kFromAxis));
  {
    Row inside = row_of("cylinder inside", 1, {10, 6, one_byte}, Facing::kToAxis);
    r.push_back(inside);
  }
  {
    Row sphere = row_of("sphere", 2, {8, 0.3f}, Facing::kFromCentre);
    sphere.mesh.off_surface = w_zero;
    sphere.mesh.unlinked = w_zero;
    r.push_back(sphere);
  }
  r.push_back(row_of("torus", 3, {8, 3}, Facing::kAny));
  r.push_back(row_of("twisted strip", 4, {10, 5, 1.5f}, Facing::kAny));
  for (const float radial : {0.0f, one_byte}) {
    Row capsule = row_of(radial == 0.0f ? "waisted capsule" : "waisted capsule, radial normals", 6,
                {4, 6, 0.3f, 3, 4, radial}, Facing::kFromAxis);
    capsule.along_normal = false;
    capsule.tolerance = 2e-3f;
    capsule.start_radius = 4.0f;
    capsule.mesh.off_surface = w_zero;
    capsule.mesh.unlinked = w_zero;
    r.push_back(capsule);
  }
  for (const uint32_t twist : {1u, 2u}) {
    Row band = row_of(twist == 1 ? "band, one twist" : "band, two twists", 7, {10, 3, kind_word_value(twist)}, Facing::kAny);
    r.push_back(band);
  }
  {
    Row domes = row_of("capsule ends", 10, {5, 0.3f, 4}, Facing::kAny);
    // The base centres stand inside the capsule; no link reaches them.
    const auto base = [](const ShapePartRecord& p, int32_t) {
      return p.position.x == 0.0f && p.position.y == 0.0f && std::fabs(p.position.z) < 4.5f;
    };
    domes.mesh.off_surface = base;
    domes.mesh.unlinked = base;
    r.push_back(domes);
  }
  r.push_back(row_of("notched wall", 11, {10, 4, 6, 2, 1, kind_word_value(4u << 16)}, Facing::kAny));
  {
    Row ring = row_of("lobed ring", 12, {10, 3, 1, kind_word_value(5u << 16)}, Facing::kUp);
    r.push_back(ring);
  }
  for (const float centre : {1.0f, 3.0f}) {
    Row disc = row_of(centre < 2 ? "rounded disc, rim above the centre" : "rounded disc, centre above the rim", 14,
             {10, 2, 2, centre}, Facing::kFromZ);
    disc.along_normal = false;
    // Its random points stand off the faces along the tilted normal and off
    // the rim by a direction shortened by its w (by up to the rim radius).
    disc.random_tolerance = 2.0f;
    disc.mesh.off_surface = w_zero;
    disc.mesh.unlinked = w_zero;
    r.push_back(disc);
  }
  {
    Row cap = row_of("spherical cap", 15, {10, 4, 3}, Facing::kFromCentre);
    cap.centre_z = -12.5f;  // R = (10^2 + 4^2) / 8 = 14.5 below the apex at 2
    cap.mesh.off_surface = w_zero;
    cap.mesh.unlinked = w_zero;
    r.push_back(cap);
  }
  r.push_back(row_of("sheared trapezoid", 16, {6, 9, 5, 2}, Facing::kUp));
  {
    Row polygon = row_of("polygon", 17, {kind_word_value(6), 10, 2, 0.2f}, Facing::kUp);
    polygon.mesh.unlinked = [](const ShapePartRecord& p, int32_t) {
      return p.position.x == 0.0f && p.position.y == 0.0f;
    };
    r.push_back(polygon);
  }
  return r;
}

ShapePtr make(const Row& row) {
  KindDefinition d = definition_of(row.kind, {});
  for (size_t i = 0; i < row.values.size(); ++i) d.kind_values[i] = row.values[i];
  return ShapePtr(create_kind(&d, row.spacing));
}

TEST_F(ShapeTest, EveryKindAnswersItsWordAndSettlesOntoItsSurface) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    ShapePtr shape = make(row);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->get_kind(), int32_t(row.kind));
    EXPECT_EQ(shape->bounds.w, 0.0f);
    const std::vector<Vec4> at = places(shape->bounds);
    for (const float height : {0.0f, 0.75f}) {
      testing::expect_settles(*shape, at, height,
                              [&](const Vec4& p, const Vec4& n) { return faces(row.facing, p, n, row.centre_z); },
                              row.tolerance, row.along_normal);
    }
  }
}

TEST_F(ShapeTest, EveryKindsRandomAndStartPointsLieOnItsSurface) {
  mt19937_seed(&game_random(), 70);
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    ShapePtr shape = make(row);
    std::vector<Vec4> points;
    for (int i = 0; i < 200; ++i) {
      Vec4 p;
      EXPECT_EQ(shape->random_point(&p), &p);
      points.push_back(p);
    }
    testing::expect_points_on_surface(
        *shape, points, row.random_tolerance < 0.0f ? row.point_tolerance : row.random_tolerance, "random point");
    points.clear();
    for (int32_t index : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, INT32_MIN}) {
      Vec4 p;
      EXPECT_EQ(shape->default_point(&p, index), &p);
      points.push_back(p);
    }
    if (row.start_radius > 0.0f) {
      for (const Vec4& p : points) EXPECT_NEAR(std::hypot(p.x, p.y), row.start_radius, 1e-4f);
      continue;
    }
    testing::expect_points_on_surface(*shape, points, row.point_tolerance, "start point");
  }
}

TEST_F(ShapeTest, EveryKindsMeshHangsTogetherOnItsSurface) {
  for (const int32_t subdivision : {1, 2}) {
    mesh_block_size_set(subdivision);
    for (const Row& row : rows()) {
      SCOPED_TRACE(std::string(row.what) + ", subdivision " + std::to_string(subdivision));
      ShapePtr shape = make(row);
      MeshOut m;
      m.build(*shape);
      testing::expect_mesh(*shape, m, row.mesh);
      m.release();
    }
  }
}

TEST_F(ShapeTest, EveryKindsBuildThatCannotHaveItsArraysWritesNothing) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.what);
    ShapePtr shape = make(row);
    testing::expect_no_memory_writes_nothing(*shape);
    for (const float spacing : {0.0f, -1.0f, std::nanf("")}) {
      Row bad = row;
      bad.spacing = spacing;
      ShapePtr refused = make(bad);
      MeshOut none;
      none.build(*refused);
      EXPECT_TRUE(none.untouched()) << spacing;
    }
    // A spacing so fine the grid passes the mesh limits.
    Row huge = row;
    huge.spacing = 1e-5f;
    ShapePtr large = make(huge);
    MeshOut none;
    none.build(*large);
    EXPECT_TRUE(none.untouched());
  }
}

// The same normal question asked again (by the kind's own surface_normal_at or by
// the shape_vector the orientation helper asks) gets the same bits and
// leaves the hint it was answered with: the ground on which world objects
// keep the field's answer between questions. Seeded points round each field,
// settled first as a step settles them, and unsettled ones.
TEST_F(ShapeTest, EveryKindAnswersARepeatedNormalQuestionWithTheSameBits) {
  std::vector<Row> all = rows();
  all.push_back(row_of("rounded pyramid", 8, {3, 2, 1.5f, 0.5f}, Facing::kAny));
  all.push_back(row_of("rounded double pyramid", 18, {2, 1, 1.5f, 0.25f}, Facing::kAny));
  const auto same = [](const Vec4& a, const Vec4& b) { return std::memcmp(&a, &b, sizeof(Vec4)) == 0; };
  mt19937_seed(&game_random(), 94);
  for (const Row& row : all) {
    SCOPED_TRACE(row.what);
    ShapePtr shape = make(row);
    ASSERT_NE(shape, nullptr);
    const Vec4 b = shape->bounds;
    for (int i = 0; i < 300; ++i) {
      const auto draw = [] { return float(mt19937_next(&game_random())) * 2.3283064e-10f * 3.0f - 1.5f; };
      Vec4 p{draw() * (b.x > 0 ? b.x : 1), draw() * (b.y > 0 ? b.y : 1), draw() * (b.z > 0 ? b.z : 1), 1.0f};
      Vec4 d{0.6f, 0.8f, 0.0f, 0.0f}, v{1.0f, 0.5f, 0.25f, 0.0f};
      int32_t hint = i % 3 == 0 ? -1 : int32_t(mt19937_next(&game_random()) % 40u);
      if (i % 2 == 0) shape->place_on_surface(&p, &d, &v, nullptr, &hint, 0.0f);
      Vec4 first, again, asked;
      shape->surface_normal_at(&first, &p, &hint);
      const int32_t answered = hint;
      shape->surface_normal_at(&again, &p, &hint);
      EXPECT_TRUE(same(first, again)) << i;
      EXPECT_EQ(hint, answered) << i;
      shape->shape_vector(&asked, &p, &hint);
      EXPECT_TRUE(same(first, asked)) << i;
      EXPECT_EQ(hint, answered) << i;
    }
  }
}

}  // namespace
}  // namespace vantor
