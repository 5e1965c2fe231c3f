/*
 * A stub shape that echoes its arguments shows which path answered a query. The tests cover the
 * choice between stored and default start points, the global play field shape that the orientation
 * helper asks for its normal, and the mapping from colour index to colour set entry. The global is
 * shared state, so the test that sets it also clears it.
 */
#include "core/bases/shaped_kind.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Answers the index it was asked for in x, so the test sees who answered;
// its normal is (x, y, z) of the point asked about, with w the hint.
class IndexEcho : public ShapedKind {
 public:
  // Reads through hint without a check, so the caller must always pass a valid word.
  Vec4* surface_normal_at(Vec4* out, const Vec4* p, int32_t* hint) override {
    return &(*out = Vec4{p->x, p->y, p->z, float(*hint)});
  }
  void place_on_surface(Vec4*, Vec4*, Vec4*, const void*, int32_t*, float) override {}
  float make_tangent(const Vec4*, Vec4*, int32_t*) override { return 0.0f; }
  int32_t keep_disc_inside(Vec4*, Vec4*, int32_t*, float) override { return false; }
  Vec4* random_point(Vec4* out) override { return &(*out = Vec4{}); }
  void append_edge_records(std::vector<ShapeEdgeRecord>&) override {}
  void build_mesh(ShapePartRecord**, ShapeLinkRecord**, ShapeTriangleRecord**, ShapeQuadRecord**, int32_t*, int32_t*,
                  int32_t*, int32_t*, bool) override {}
  // The -1 in y marks a default answer, which no stored point in these tests has.
  Vec4* default_point(Vec4* out, int32_t index) override { return &(*out = Vec4{float(index), -1, -1, 0}); }
};

TEST(ShapedKind, StoredPointsInsideTheListDefaultPointsOutside) {
  IndexEcho shape;
  Vec4 out;
  EXPECT_EQ(kind_point_get(&out, &shape, 0)->y, -1.0f);  // no stored points
  shape.start_points = {Vec4{10, 11, 12, 1}, Vec4{20, 21, 22, 1}};
  // Index 2 equals the number of stored points, so it is the first to fall through to the default.
  // INT32_MIN is a power of two in size and converts to float exactly.
  struct Case {
    int32_t index;
    float x;
  } cases[] = {{0, 10}, {1, 20}, {2, 2}, {-1, -1}, {INT32_MIN, float(INT32_MIN)}};
  for (const Case& c : cases) {
    EXPECT_EQ(kind_point_get(&out, &shape, c.index), &out);
    EXPECT_EQ(out.x, c.x) << c.index;
  }
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(ShapedKind, TheCurrentFieldIsTheShapeTheOrientationHelperAsks) {
  IndexEcho shape;
  EXPECT_EQ(shape.get_kind(), kBaseKind);
  play_field_shape = &shape;
  // Compared as the base type the getter returns, since the upcast may adjust the address.
  EXPECT_EQ(play_field_shape_registered(), static_cast<ShapeVectorSource*>(&shape));
  EXPECT_EQ(play_field_shape->get_kind(), kBaseKind);
  // Row 2 of the orientation is the field's normal at the position, asked
  // with the caller's hint word, or a fresh -1 without one.
  const Vec4 pos{1, 2, 3, 1}, dir{1, 0, 0, 0};
  int32_t hint = 7;
  Mat44 m;
  // The stub's normal is the position itself, so row 2 reads 1, 2, 3 without being normalised, and
  // the hint 7 lands in its w.
  orientation_from_direction(&m, &pos, &dir, &hint);
  EXPECT_EQ(m.m[2][0], 1.0f);
  EXPECT_EQ(m.m[2][2], 3.0f);
  EXPECT_EQ(m.m[2][3], 7.0f);
  orientation_from_direction(&m, &pos, &dir, nullptr);
  EXPECT_EQ(m.m[2][3], -1.0f);
  // The global points at a local shape, so it is cleared before that shape goes out of scope.
  play_field_shape = nullptr;
  EXPECT_EQ(play_field_shape_registered(), nullptr);
  EXPECT_TRUE(play_field_shape == nullptr);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(ShapedKind, TheFieldColoursOfEachIndex) {
  IndexEcho shape;
  const Vec4 white{1, 1, 1, 1};
  // The order is not straight: index 1 and index 3 both take entry 2, while index 2 takes entry 1.
  // Index -1 gives all zeros, and the other indices outside 0 to 3 give white.
  const ShapeColourSet set{{{0.1f, 0, 0, 1}, {0, 0.2f, 0, 1}, {0, 0, 0.3f, 1}, {0.4f, 0.4f, 0, 0.5f}}};
  struct Case {
    int32_t index;
    Vec4 with_set;
  } cases[] = {{-1, {0, 0, 0, 0}},  {0, set.colours[0]}, {1, set.colours[2]}, {2, set.colours[1]},
               {3, set.colours[2]}, {4, white},          {-2, white},         {INT32_MIN, white}};
  for (const Case& c : cases) {
    // The nines match no expected colour, so a call that wrote nothing would fail.
    Vec4 out{9, 9, 9, 9};
    // Without a set each index gives white, even -1, which is zero once a set is present.
    shape.colour_set = nullptr;
    EXPECT_EQ(shape_colour_get(&out, &shape, c.index), &out);
    EXPECT_EQ(out.x, 1.0f) << c.index;
    EXPECT_EQ(out.w, 1.0f) << c.index;
    shape.colour_set = &set;
    shape_colour_get(&out, &shape, c.index);
    EXPECT_EQ(out.x, c.with_set.x) << c.index;
    EXPECT_EQ(out.y, c.with_set.y) << c.index;
    EXPECT_EQ(out.z, c.with_set.z) << c.index;
    EXPECT_EQ(out.w, c.with_set.w) << c.index;
  }
  // Entry 3 is not reached by the indices above; this call returns it, or white when there is no
  // set.
  Vec4 last;
  EXPECT_EQ(shape.shape_last_colour_get(&last), &last);
  EXPECT_EQ(last.x, 0.4f);
  EXPECT_EQ(last.w, 0.5f);
  shape.colour_set = nullptr;
  shape.shape_last_colour_get(&last);
  EXPECT_EQ(last.y, 1.0f);
  // A null shape is accepted and answers white.
  Vec4 none;
  shape_colour_get(&none, nullptr, 0);
  EXPECT_EQ(none.z, 1.0f);
}

}  // namespace
}  // namespace vantor
