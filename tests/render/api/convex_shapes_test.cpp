// Convex shapes and the separating-axis test: segments, oriented boxes and
// hulls (the view pyramid among them) against each other.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "render/api/convex_shapes.h"

namespace vantor {
namespace {

// One over the square root of two: the sine and cosine of 45 degrees.
constexpr float kDiag = 0.70710678f;

std::unique_ptr<SegmentShape> segment(Vec4 a, Vec4 b) {
  auto s = std::make_unique<SegmentShape>();
  // End points carry w = 1 so that they count as positions; directions carry 0. The cases can
  // therefore leave w out of their literals.
  a.w = b.w = 1.0f;
  segment_set(s.get(), a, b);
  return s;
}

// Defaults give a unit cube aligned with the axes. The third axis is fixed to z, so ax and ay must
// be perpendicular unit vectors in the xy plane, and a box can be turned around z alone.
std::unique_ptr<BoxShape> box(Vec4 centre, float half = 0.5f, Vec4 ax = {1, 0, 0, 0}, Vec4 ay = {0, 1, 0, 0}) {
  auto b = std::make_unique<BoxShape>();
  b->half_extents = Vec4{half, half, half, 0.0f};
  b->axes[0] = ax;
  b->axes[1] = ay;
  b->axes[2] = Vec4{0, 0, 1, 0};
  centre.w = 1.0f;
  b->centre = centre;
  return b;
}

// A view pyramid with a right half angle (tan = 1), square, 10 deep,
// placed by a translation.
std::unique_ptr<HullShape> pyramid(Vec4 at = {}) {
  // Room for five axes and five points: the apex at the origin and the four corners of the base.
  auto h = std::make_unique<HullShape>(5, 5);
  hull_set_frustum(h.get(), std::numbers::pi_v<float> / 2.0f, 1.0f, 10.0f);
  // Row 3 of the matrix holds the translation, so at moves the points and leaves the directions of
  // the faces as they are.
  h->transform.m[3][0] = at.x;
  h->transform.m[3][1] = at.y;
  h->transform.m[3][2] = at.z;
  return h;
}

// Counts the projections a test makes, to tell where it stopped.
class Counted final : public ConvexShape {
 public:
  // Keeps a reference and makes no copy, so the wrapped shape must outlive this object.
  explicit Counted(const ConvexShape& inner) : inner_(inner) {}
  int32_t axis_count() const override { return inner_.axis_count(); }
  Vec4 axis(int32_t i) const override { return inner_.axis(i); }
  Interval project(const Vec4& axis) const override {
    ++projections;
    return inner_.project(axis);
  }
  // Mutable because project is const in the base class and still has to count.
  mutable int projections = 0;

 private:
  const ConvexShape& inner_;
};

TEST(ConvexShapesTest, TheOverlapTableOfSegmentsBoxesAndHulls) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<ConvexShape>()> a, b;
    bool intersect;
    // The axes are tried in order, first those of a, then those of b, then their cross products,
    // and the test stops at the first one that separates. Shapes that intersect use all of them: 3
    // + 3 + 9 = 15 for two boxes, 1 + 3 + 3 = 7 for a segment and a box, 5 + 3 + 15 = 23 for the
    // pyramid and a box. A count of 4 for two boxes means that the first axis of b separated them.
    int projections_of_a;  // -1: not checked
  };
  // Two entries rest on the empty cases. A hull without points projects to an empty interval,
  // which overlaps nothing, so the first axis separates it. Two hulls without axes offer nothing
  // to separate them on, so they count as intersecting after 0 projections.
  const Case cases[] = {
      {"two identical boxes", [] { return box({}); }, [] { return box({}); }, true, 15},
      {"boxes touching face to face", [] { return box({}); }, [] { return box({1, 0, 0}); }, true, 15},
      {"separated on the first box's axis", [] { return box({}); }, [] { return box({3, 0, 0}); }, false, 1},
      {"separated only on the second box's axis",
       [] { return box({}); },
       [] { return box({1.2f, 1.2f, 0}, 0.5f, {kDiag, kDiag, 0, 0}, {-kDiag, kDiag, 0, 0}); }, false, 4},
      {"a segment ending on a box face", [] { return segment({0.5f, 0, 0}, {2, 0, 0}); },
       [] { return box({}); }, true, 7},
      {"a segment through a box, parallel to its axis", [] { return segment({-2, 0, 0}, {2, 0, 0}); },
       [] { return box({}); }, true, 7},
      {"a segment past a box corner", [] { return segment({0, 1.2f, 0}, {1.2f, 0, 0}); },
       [] { return box({}); }, false, -1},
      {"skew segments apart only on their cross axis", [] { return segment({-1, 0, 0}, {1, 0, 0}); },
       [] { return segment({0, -1, 1}, {0, 1, 1}); }, false, 3},
      {"crossing segments", [] { return segment({-1, 0, 0}, {1, 0, 0}); },
       [] { return segment({0, -1, 0}, {0, 1, 0}); }, true, 3},
      {"a zero-length segment inside a box", [] { return segment({0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}); },
       [] { return box({}); }, true, -1},
      {"a hull without points against a box", [] { return std::make_unique<HullShape>(2, 0); },
       [] { return box({}); }, false, 1},
      {"two hulls without axes or points", [] { return std::make_unique<HullShape>(0, 0); },
       [] { return std::make_unique<HullShape>(0, 0); }, true, 0},
      {"a box inside the view pyramid", [] { return pyramid(); }, [] { return box({0, 0, 5}); }, true, 23},
      {"a box behind the apex", [] { return pyramid(); }, [] { return box({0, 0, -3}); }, false, 1},
      {"a box beyond the base", [] { return pyramid(); }, [] { return box({0, 0, 12}); }, false, 1},
      {"a box off the side face", [] { return pyramid(); }, [] { return box({8, 0, 2}); }, false, -1},
      {"a box above the upper face", [] { return pyramid(); }, [] { return box({0, 8, 2}); }, false, -1},
      {"a segment across the pyramid", [] { return pyramid(); }, [] { return segment({-20, 0, 5}, {20, 0, 5}); },
       true, -1},
      {"a moved pyramid over a box", [] { return pyramid({10, 0, 0}); }, [] { return box({10, 0, 5}); }, true, -1},
      {"a moved pyramid away from a box", [] { return pyramid({10, 0, 0}); }, [] { return box({0, 0, 5}); }, false,
       -1},
  };
  for (const Case& c : cases) {
    const auto a = c.a();
    const auto b = c.b();
    // Wraps a alone, so the counter rises by one for each axis tried.
    Counted counted(*a);
    EXPECT_EQ(shapes_intersect(counted, *b), c.intersect) << c.name;
    if (c.projections_of_a >= 0) {
      EXPECT_EQ(counted.projections, c.projections_of_a) << c.name;
    }
    // The test reads both shapes the same way round: swapped, the answer stays.
    EXPECT_EQ(shapes_intersect(*b, *a), c.intersect) << c.name << " (swapped)";
  }
}

TEST(ConvexShapesTest, IntervalsOverlapUnlessOneLiesStrictlyBeyond) {
  const float nan = std::nanf("");
  // Intervals that share an end point, as at 1 in the first case, still overlap. Comparisons with
  // NaN are false, so a NaN interval is not found to lie beyond another and counts as overlapping;
  // an undefined axis can thus not separate two shapes.
  struct Case {
    Interval a, b;
    bool overlap;
  } cases[] = {
      {{0, 1}, {1, 2}, true},  {{0, 1}, {1.5f, 2}, false}, {{2, 3}, {0, 1}, false},
      {{0, 4}, {1, 2}, true},  {{nan, nan}, {0, 1}, true}, {interval_empty(), {0, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(intervals_overlap(c.a, c.b), c.overlap) << c.a.min << ".." << c.a.max;
}

TEST(ConvexShapesTest, ProjectionsOfEachKind) {
  const auto s = segment({0, 0, 0}, {2, 0, 0});
  EXPECT_EQ(s->axis_count(), 1);
  const Vec4 x = s->axis(0);
  // The segment is 2 long, so a value of 1 shows that the axis is normalised.
  EXPECT_FLOAT_EQ(x.x, 1.0f);
  EXPECT_EQ(x.y, 0.0f);
  EXPECT_EQ(x.w, 0.0f);
  Interval i = s->project(x);
  EXPECT_FLOAT_EQ(i.min, 0.0f);
  EXPECT_FLOAT_EQ(i.max, 2.0f);

  const auto b = box({});
  // The axis is deliberately not of unit length: the box reaches 0.5 * 1 + 0.5 * 1 = 1 to either
  // side of its centre, as project does not normalise.
  i = b->project(Vec4{1, 1, 0, 0});
  EXPECT_FLOAT_EQ(i.min, -1.0f);
  EXPECT_FLOAT_EQ(i.max, 1.0f);

  // Aspect 1: the side faces are the upper and lower ones turned a quarter.
  auto h = pyramid();
  ASSERT_EQ(h->axis_count(), 5);
  const Vec4 up_face = h->axis(1), side = h->axis(3);
  EXPECT_FLOAT_EQ(side.x, up_face.y);
  EXPECT_FLOAT_EQ(side.y, up_face.x);
  EXPECT_FLOAT_EQ(side.z, up_face.z);
  // Half of the right angle is 45 degrees, so the normal of the upper face leans equally far along
  // y and z.
  EXPECT_NEAR(up_face.y, kDiag, 1e-6f);
  i = h->project(Vec4{0, 0, 1, 0});
  EXPECT_FLOAT_EQ(i.min, 0.0f);
  EXPECT_FLOAT_EQ(i.max, 10.0f);
  const Interval own = h->project(Vec4{1, 0, 0, 0});
  // At depth 10 the base reaches 10 * tan(45 degrees) = 10 to each side.
  EXPECT_FLOAT_EQ(own.min, -10.0f);
  EXPECT_FLOAT_EQ(own.max, 10.0f);
  // A translation moves the points, not the axes (w = 0).
  h->transform.m[3][0] = 10.0f;
  const Interval moved = h->project(Vec4{1, 0, 0, 0});
  EXPECT_FLOAT_EQ(moved.min, own.min + 10.0f);
  EXPECT_FLOAT_EQ(moved.max, own.max + 10.0f);
  EXPECT_FLOAT_EQ(h->axis(1).y, up_face.y);
  EXPECT_EQ(h->axis(1).x, up_face.x);
  // An empty hull projects to the inverted empty interval.
  const HullShape empty(0, 0);
  i = empty.project(Vec4{1, 0, 0, 0});
  // With min above max the interval lies beyond whatever it is compared with, which is how a hull
  // without points comes to miss a box.
  EXPECT_GT(i.min, i.max);
}

}  // namespace
}  // namespace vantor
