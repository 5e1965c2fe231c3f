/*
 * Checks the 4x4 matrix routines on small matrices whose results can be worked out by hand.
 * Vectors are rows, so a product applies its left factor first and translation sits in the fourth
 * row. Several routines are also run with an output that is one of their inputs, and must then
 * give the same result as with separate storage. A tolerance of 0.0f is passed where no rounding
 * difference is accepted.
 */
#include <gtest/gtest.h>

#include "platform/maths/vector_math.h"
#include "support/matrices.h"

namespace vantor {
namespace {

Mat44 identity() {
  Mat44 m;
  mat44_identity(&m);
  return m;
}

using test::expect_matrix_near;

TEST(MatrixOps, MultiplyAppliesTheLeftFactorFirstAndMayWriteOverEitherFactor) {
  Mat44 scale = identity();
  scale.m[0][0] = 2.0f;
  Mat44 move = identity();
  move.m[3][0] = 10.0f;
  Mat44 ab;
  // Scale then move takes x = 1 to 1 * 2 + 10 = 12; the swapped product below gives (1 + 10) * 2 =
  // 22.
  matrix_multiply(&ab, &scale, &move);
  Vec4 p{1, 0, 0, 1}, q;
  vec4_transform_mat4(&q, &p, &ab);
  EXPECT_FLOAT_EQ(q.x, 12.0f);  // scaled, then moved
  matrix_multiply(&ab, &move, &scale);
  vec4_transform_mat4(&q, &p, &ab);
  EXPECT_FLOAT_EQ(q.x, 22.0f);

  Mat44 a = scale, b = move, expected;
  matrix_multiply(&expected, &a, &b);
  matrix_multiply(&a, &a, &b);
  expect_matrix_near(a, expected, 0.0f);
  // The call above overwrote a, so it is restored before b serves as both right factor and output.
  a = scale;
  matrix_multiply(&b, &a, &b);
  expect_matrix_near(b, expected, 0.0f);
}

TEST(MatrixOps, TransposeAndCopy) {
  Mat44 m = test::matrix_rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  Mat44 t;
  matrix4_transpose(&t, &m);
  EXPECT_EQ(t.m[0][3], 13.0f);
  EXPECT_EQ(t.m[3][0], 4.0f);
  // In place, a plain element-by-element copy would overwrite values still to be read; transposing
  // twice must return m.
  matrix4_transpose(&t, &t);
  expect_matrix_near(t, m, 0.0f);
  Mat44 c;
  matrix_copy(&c, &m);
  expect_matrix_near(c, m, 0.0f);
  matrix_copy(&c, &c);
  expect_matrix_near(c, m, 0.0f);
}

TEST(MatrixOps, GaussJordanInverse) {
  struct Case {
    const char* name;
    Mat44 in;
    bool singular;
  };
  // The permutation has zeros on its diagonal, so elimination has to exchange rows to find a
  // pivot.
  const Case cases[] = {
      {"identity", identity(), false},
      {"translation", test::matrix_rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, -3, 2, 1}), false},
      {"permutation", test::matrix_rows({0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}), false},
      {"general", test::matrix_rows({2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 0, 7, 8, 9, 1}), false},
      {"zero column", test::matrix_rows({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 1, 0, 0, 0, 0, 1}), true},
      {"equal rows", test::matrix_rows({1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1}), true},
      {"scaled to zero", test::matrix_rows({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 5, 0, 1}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mat44 inv;
    EXPECT_EQ(matrix_invert_gauss_jordan(&inv, &c.in), &inv);
    if (c.singular) {
      // A singular input still returns the output pointer, but the output holds the identity, so
      // the product check below is skipped.
      expect_matrix_near(inv, identity(), 0.0f);
      continue;
    }
    Mat44 product;
    matrix_multiply(&product, &c.in, &inv);
    expect_matrix_near(product, identity());
    Mat44 in_place = c.in;
    matrix_invert_gauss_jordan(&in_place, &in_place);
    expect_matrix_near(in_place, inv, 0.0f);
  }
  Mat44 t = cases[1].in, inv;
  matrix_invert_gauss_jordan(&inv, &t);
  EXPECT_FLOAT_EQ(inv.m[3][0], -5.0f);
  EXPECT_FLOAT_EQ(inv.m[3][1], 3.0f);
  EXPECT_FLOAT_EQ(inv.m[3][2], -2.0f);
}

// The interpolation starts from the smaller end: the ends come back exactly
// for either order, and a value between them is the same both ways.
TEST(MatrixOps, LerpOrdered) {
  struct Case {
    float a, b, t, want;
  } cases[] = {
      {1.0f, 3.0f, 0.0f, 1.0f}, {1.0f, 3.0f, 1.0f, 3.0f}, {3.0f, 1.0f, 0.0f, 3.0f},
      {3.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 3.0f, 0.25f, 1.5f}, {3.0f, 1.0f, 0.25f, 2.5f},
      {-2.0f, -2.0f, 0.7f, -2.0f},
  };
  // For {3, 1, 0.25} the weight is turned round: 1 + (3 - 1) * 0.75 = 2.5.
  for (const Case& c : cases) EXPECT_EQ(lerp_ordered(c.a, c.b, c.t), c.want) << c.a << " " << c.b << " " << c.t;
  // 0.1 and 0.7 are not exact: the value is computed from 0.1 upwards
  // whichever end comes first.
  EXPECT_EQ(lerp_ordered(0.7f, 0.1f, 0.3f), 0.1f + (0.7f - 0.1f) * (1.0f - 0.3f));
}

TEST(MatrixOps, OffsetTranslationAddsToTheFourthRowOnly) {
  const Vec4 v{1, 2, 3, 0};
  const Mat44 id = identity();
  Mat44 out;
  // With w = 0 the corner m[3][3] stays 1; the second offset has w = 1 and raises it to 2.
  matrix_offset_translation(&out, &id, &v);
  expect_matrix_near(out, test::matrix_rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}), 0.0f);
  const Vec4 w{1, 1, 1, 1};
  matrix_offset_translation(&out, &out, &w);  // in place, w included
  expect_matrix_near(out, test::matrix_rows({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 2, 3, 4, 2}), 0.0f);
}

}  // namespace
}  // namespace vantor
