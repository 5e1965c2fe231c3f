// Transforms composed from step lists, against matrices worked out by hand,
// and the instance records.
#include "render/batches/transform_steps.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/matrices.h"

namespace vantor {
namespace {

using test::matrix_rows;
// Checks how transform_compose applies a list of steps in order and then the base matrix, and how
// instance_record_append fills its records. Matrices are written row by row with the translation
// in the fourth row. Each compose case runs from its own base, so the cases do not depend on each
// other.
const Mat44 kIdentity = matrix_rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

TEST(TransformCompose, StepListsAgainstHandComputedMatrices) {
  // Moves and scales use three values; the 9 in fourth place would show up in the result if it
  // were read.
  const TransformStep move{kStepMove, 1, 2, 3, 9};
  const TransformStep scale{kStepScale, 2, 3, 4, 9};
  // Sends x to y and y to -x, so a move by (1, 2, 3) followed by this turn ends at (-2, 1, 3).
  const TransformStep quarter_z{kStepAngles, 0, 0, 90, 0};      // degrees
  const TransformStep axis_z{kStepAxisTurn, 0, 0, 5, 90};       // the axis is normalised
  const TransformStep zero_axis{kStepAxisTurn, 0, 0, 0, 90};    // turns by nothing
  const TransformStep unknown0{0, 5, 5, 5, 5}, unknown5{5, 5, 5, 5, 5};
  const Mat44 scaled_base = matrix_rows({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1});
  // The second row is twice the first and the third is zero, so this matrix has no inverse and
  // could not survive a detour through one.
  const Mat44 singular = matrix_rows({1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 0, 0, 0, 0, 0, 1});
  struct Case {
    const char* name;
    std::vector<const TransformStep*> steps;
    Mat44 base;
    Mat44 want;
  } cases[] = {
      {"no steps give the base", {}, scaled_base, scaled_base},
      {"a move adds to the fourth row", {&move}, kIdentity, matrix_rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1})},
      {"a scale after a move leaves the move alone", {&move, &scale}, kIdentity,
       matrix_rows({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1})},
      {"a quarter turn about z, then the base", {&quarter_z}, scaled_base,
       matrix_rows({0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1})},
      {"the same turn about an axis", {&axis_z}, kIdentity, matrix_rows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
      {"a zero axis", {&zero_axis}, kIdentity, matrix_rows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
      {"null and unknown steps change nothing", {nullptr, &unknown0, &unknown5, nullptr}, singular, singular},
      {"a move is turned by a later turn", {&move, &quarter_z}, kIdentity,
       matrix_rows({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, -2, 1, 3, 1})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mat44 out;
    transform_compose(&out, &c.base, c.steps.data(), int32_t(c.steps.size()));
    test::expect_matrix_near(out, c.want);
  }
  Mat44 out;
  // A negative count is treated as an empty list, so the null list is not read.
  transform_compose(&out, &scaled_base, nullptr, -3);
  test::expect_matrix_near(out, scaled_base);
}

TEST(TransformCompose, InstanceRecordsScaleTheThirdVectorByItsW) {
  std::vector<InstanceVectorRecord> records;
  const Vec4 p{1, 2, 3, 4}, q{5, 6, 7, 8}, s{1, 2, 3, 0.5f};
  instance_record_append(&records, &p, &q, &s);
  // Here p is both second and third vector: its y of 2 times its w of 4 gives the 8 expected
  // below.
  instance_record_append(&records, &q, &p, &p);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].first.w, 4.0f);
  EXPECT_EQ(records[0].second.x, 5.0f);
  EXPECT_EQ(records[0].scaled[0], 0.5f);
  EXPECT_EQ(records[0].scaled[2], 1.5f);
  EXPECT_EQ(records[0].one, 1.0f);
  EXPECT_EQ(records[1].scaled[1], 8.0f);
}

}  // namespace
}  // namespace vantor
