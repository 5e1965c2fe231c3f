/*
 * Point, line and plane parts are run through one table of cases. Each row gives a point and a
 * distance, with the direction and the surface point expected for them. The direction is asked for
 * alone first, then again through the call that moves the point, and both answers must agree.
 */
#include "core/bases/shape_parts.h"

#include <gtest/gtest.h>

#include <memory>

namespace vantor {
namespace {

void expect_vec(const Vec4& got, const Vec4& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
  EXPECT_FLOAT_EQ(got.w, want.w);
}

// A point lying on a point or line part has no outward direction of its own, and those rows expect
// +x: from (1, 2, 3) with t = 2 the result is (3, 2, 3).
struct PartCase {
  const char* name;
  std::shared_ptr<ShapePart> part;
  Vec4 p;
  float t;
  Vec4 direction;
  Vec4 surface;
};

TEST(ShapeParts, EachPartPutsAPointOnItsSurfaceAlongItsOutwardDirection) {
  const PartCase cases[] = {
      {"point", std::make_shared<PointPart>(Vec4{1, 2, 3, 1}), {1, 2, 5, 1}, 4.0f, {0, 0, 1, 0}, {1, 2, 7, 1}},
      {"point, at its position", std::make_shared<PointPart>(Vec4{1, 2, 3, 1}), {1, 2, 3, 1}, 2.0f, {1, 0, 0, 0},
       {3, 2, 3, 1}},
      {"line", std::make_shared<LinePart>(Vec4{0, 0, 0, 1}, Vec4{0, 0, 1, 1}), {3, 0, 5, 1}, 1.0f, {1, 0, 0, 0},
       {1, 0, 5, 1}},
      {"line, on it", std::make_shared<LinePart>(Vec4{0, 0, 0, 1}, Vec4{0, 0, 2, 1}), {0, 0, 5, 1}, 2.0f,
       {1, 0, 0, 0}, {2, 0, 5, 1}},
      // Two construction points at one place: the line is a point.
      {"line without an axis", std::make_shared<LinePart>(Vec4{1, 2, 3, 1}, Vec4{1, 2, 3, 1}), {1, 2, 5, 1}, 4.0f,
       {0, 0, 1, 0}, {1, 2, 7, 1}},
      {"plane", std::make_shared<PlanePart>(Vec4{0, 0, 0, 1}, Vec4{0, 1, 0, 0}), {4, 7, -2, 1}, 3.0f, {0, 1, 0, 0},
       {4, 3, -2, 1}},
      // The normal is used as stored.
      {"plane, long normal", std::make_shared<PlanePart>(Vec4{0, 0, 0, 1}, Vec4{0, 2, 0, 0}), {0, 3, 0, 1}, 1.0f,
       {0, 2, 0, 0}, {0, -7, 0, 1}},
  };
  for (const PartCase& c : cases) {
    SCOPED_TRACE(c.name);
    Vec4 dir;
    EXPECT_EQ(c.part->part_direction(&dir, c.p), &dir);
    expect_vec(dir, c.direction);
    // The call overwrites the point it is given, so it gets a copy. With the long normal, height 3
    // measures 3 * 2 = 6 along it, and 3 + (1 - 6) * 2 = -7.
    Vec4 point = c.p;
    Vec4 written;
    c.part->part_surface_point(&point, &written, c.t);
    expect_vec(written, c.direction);
    expect_vec(point, c.surface);
  }
}

}  // namespace
}  // namespace vantor
