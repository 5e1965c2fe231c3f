/*
 * Checks the vector and matrix routines against hand-worked values and against each other. Points
 * are treated as row vectors, so a translation sits in the last row and a product applies its
 * second argument first. The small helpers push a point through a matrix or compare two matrices
 * element by element, and the later tests combine the rotation, translation and multiply routines
 * that earlier ones check alone.
 */
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "platform/system/layer_constants.h"
#include "render/math/render_math.h"

namespace vantor {
namespace {

Vec4 times(const Vec4& v, const Mat44& m) {
  Vec4 out;
  vec4_transform_mat4(&out, &v, &m);
  return out;
}

// A tolerance of 0 demands equal elements, and a NaN fails at any tolerance.
void expect_near(const Mat44& got, const Mat44& want, float tol) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got.m[r][c], want.m[r][c], tol) << r << "," << c;
}

TEST(RenderMath, VectorOperationsPointerAndComponentFormsAgree) {
  // By hand, the dot product is 4 - 10 + 18 = 12, and the cross product's x is 2 * 6 - 3 * (-5) =
  // 27. Small whole numbers are exact in float, so plain equality holds.
  const Vec3 a{1, 2, 3}, b{4, -5, 6};
  Vec3 d, dx, c, cx;
  vec3_sub(&d, &a, &b);
  vec3_sub_xyz(&dx, 1, 2, 3, 4, -5, 6);
  EXPECT_EQ(d.x, -3.0f); EXPECT_EQ(d.y, 7.0f); EXPECT_EQ(d.z, -3.0f);
  EXPECT_EQ(dx.x, d.x); EXPECT_EQ(dx.y, d.y); EXPECT_EQ(dx.z, d.z);
  EXPECT_EQ(vec3_dot(&a, &b), 12.0f);
  EXPECT_EQ(vec3_dot_xyz(1, 2, 3, 4, -5, 6), 12.0f);
  vec3_cross(&c, &a, &b);
  vec3_cross_xyz(&cx, 1, 2, 3, 4, -5, 6);
  EXPECT_EQ(c.x, 27.0f); EXPECT_EQ(c.y, 6.0f); EXPECT_EQ(c.z, -13.0f);
  EXPECT_EQ(cx.x, c.x); EXPECT_EQ(cx.y, c.y); EXPECT_EQ(cx.z, c.z);
  const Vec3 v{3, 4, 12};
  EXPECT_EQ(vec3_length(&v), 13.0f);
  EXPECT_EQ(vec3_length_xyz(3, 4, 12), 13.0f);
}

TEST(RenderMath, NormalizeLeavesShortAndNanVectorsAlone) {
  const float e = kNormalizeEpsilon;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The boundary case below needs a computed length of exactly e; if squaring and rooting rounded
  // it, the case would no longer sit on the threshold.
  ASSERT_EQ(vec3_length_xyz(e, 0, 0), e);
  struct Case { Vec3 in; bool changes; } cases[] = {
      {{0, 0, 0}, false}, {{e, 0, 0}, false}, {{nan, 1, 0}, false}, {{2 * e, 0, 0}, true}, {{0, 3, 4}, true}};
  for (const Case& k : cases) {
    Vec3 v = k.in;
    vec3_normalize(&v);
    if (k.changes) {
      EXPECT_NEAR(vec3_length(&v), 1.0f, 1e-6f);
    } else {
      // Bytes are compared because a NaN component is unequal to itself.
      EXPECT_TRUE(std::memcmp(&v, &k.in, sizeof v) == 0);
    }
  }
}

TEST(RenderMath, RotationsAndTranslationMoveRowVectors) {
  const float q = 1.5707963f;
  // A positive quarter turn takes y to z about x, z to x about y, and x to y about z; a transposed
  // matrix would flip these signs.
  struct Case { void (*rot)(Mat44*, float); Vec4 in, out; } cases[] = {
      {mat44_rotation_x, {0, 1, 0, 1}, {0, 0, 1, 1}},
      {mat44_rotation_y, {0, 0, 1, 1}, {1, 0, 0, 1}},
      {mat44_rotation_z, {1, 0, 0, 1}, {0, 1, 0, 1}},
  };
  for (const Case& k : cases) {
    Mat44 m;
    k.rot(&m, q);
    const Vec4 got = times(k.in, m);
    EXPECT_NEAR(got.x, k.out.x, 1e-6f); EXPECT_NEAR(got.y, k.out.y, 1e-6f);
    EXPECT_NEAR(got.z, k.out.z, 1e-6f); EXPECT_EQ(got.w, 1.0f);
  }
  Mat44 t;
  mat44_translation(&t, 5, -6, 7);
  const Vec4 p = times(Vec4{1, 2, 3, 1}, t);
  EXPECT_EQ(p.x, 6.0f); EXPECT_EQ(p.y, -4.0f); EXPECT_EQ(p.z, 10.0f); EXPECT_EQ(p.w, 1.0f);
}

TEST(RenderMath, ScreenProjectionMapsPixelsToClipSpace) {
  Mat44 m;
  // Pixel x maps to 2 * x / 1280 - 1, so 640 lands on 0 and 1280 on 1. The right-handed form
  // negates z, and the left-handed one below keeps it.
  mat44_ortho_off_center_rh(&m, 0, 1280, 0, 720, 0, 1);
  struct Case { Vec4 in, out; } cases[] = {
      {{0, 0, 0, 1}, {-1, -1, 0, 1}}, {{1280, 720, 0.25f, 1}, {1, 1, -0.25f, 1}}, {{640, 360, 1, 1}, {0, 0, -1, 1}}};
  for (const Case& k : cases) {
    const Vec4 got = times(k.in, m);
    EXPECT_EQ(got.x, k.out.x); EXPECT_EQ(got.y, k.out.y); EXPECT_EQ(got.z, k.out.z); EXPECT_EQ(got.w, k.out.w);
  }
  Mat44 lh;
  mat44_ortho_off_center_lh(&lh, 0, 1280, 0, 720, 0, 1);
  EXPECT_EQ(lh.m[2][2], 1.0f);
  EXPECT_EQ(times(Vec4{0, 0, 0.25f, 1}, lh).z, 0.25f);
}

TEST(RenderMath, PerspectiveFormsShareTheirScales) {
  Mat44 lh, rh;
  mat44_perspective_fov_lh(&lh, 1.0f, 16.0f / 9.0f, 1.0f, 100.0f);
  mat44_perspective_fov_rh(&rh, 1.0f, 16.0f / 9.0f, 1.0f, 100.0f);
  EXPECT_EQ(rh.m[0][0], lh.m[0][0]);
  EXPECT_EQ(rh.m[1][1], lh.m[1][1]);
  EXPECT_FLOAT_EQ(lh.m[1][1], float(1.0 / std::tan(0.5)));
  // This element carries z into w for the perspective divide, so its sign tells which way the
  // camera looks.
  EXPECT_EQ(lh.m[2][3], 1.0f);
  EXPECT_EQ(rh.m[2][3], -1.0f);
  EXPECT_EQ(rh.m[2][2], -lh.m[2][2]);
  EXPECT_EQ(rh.m[3][2], lh.m[3][2]);
  EXPECT_EQ(rh.m[3][3], 0.0f);
}

TEST(RenderMath, LookAtBuildsTheViewAndDegeneratesToZero) {
  Mat44 lh;
  // From z = -5 towards the origin the camera axes match the world's, so the view is only a shift
  // by +5.
  mat44_look_at_lh(&lh, 0, 0, -5, 0, 0, 0, 0, 1, 0);
  Mat44 want;
  mat44_translation(&want, 0, 0, 5);
  expect_near(lh, want, 0.0f);

  Mat44 rh;
  mat44_look_at_rh(&rh, 0, 0, -5, 0, 0, 0, 0, 1, 0);
  const Vec4 target = times(Vec4{0, 0, 0, 1}, rh);
  EXPECT_EQ(target.z, -5.0f);  // in front of a right-handed camera is -z
  // The right-handed z axis points away from the target, here (0, 0, -1), and up crossed with it
  // gives x = (-1, 0, 0).
  EXPECT_EQ(rh.m[0][0], -1.0f);

  Mat44 same;
  // Eye and target coincide, so there is no viewing direction; a NaN from dividing by its zero
  // length would fail the comparisons below.
  mat44_look_at_lh(&same, 1, 2, 3, 1, 2, 3, 0, 1, 0);
  Mat44 zero{};
  zero.m[3][3] = 1.0f;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(std::fabs(same.m[r][c]), zero.m[r][c]) << r << "," << c;
}

TEST(RenderMath, MultiplyAppliesTheSecondArgumentFirstEvenWhenAliased) {
  Mat44 rot, move;
  mat44_rotation_z(&rot, 0.7f);
  mat44_translation(&move, 3, 4, 5);
  Mat44 prod;
  mat44_multiply(&prod, &rot, &move);
  const Vec4 v{1, 2, 3, 1};
  const Vec4 step = times(times(v, move), rot);
  const Vec4 once = times(v, prod);
  EXPECT_NEAR(once.x, step.x, 1e-5f); EXPECT_NEAR(once.y, step.y, 1e-5f); EXPECT_NEAR(once.z, step.z, 1e-5f);

  Mat44 aliased = rot;
  // The output is also the first operand, so a product written straight into it would read
  // elements already overwritten.
  mat44_multiply(&aliased, &aliased, &move);
  expect_near(aliased, prod, 0.0f);
}

TEST(RenderMath, RigidInverseUndoesRotationAndTranslation) {
  Mat44 rot, move, m;
  mat44_rotation_y(&rot, -1.1f);
  mat44_translation(&move, 7, -2, 9);
  mat44_multiply(&m, &move, &rot);  // rotate, then move
  Mat44 inv;
  EXPECT_EQ(matrix_invert_rigid(&inv, &m), &inv);
  Mat44 back, id;
  // m acts first and inv second, so the product must bring points back to where they began.
  mat44_multiply(&back, &inv, &m);
  mat44_identity(&id);
  expect_near(back, id, 1e-5f);

  Mat44 in_place = m;
  matrix_invert_rigid(&in_place, &in_place);
  expect_near(in_place, inv, 0.0f);
}

}  // namespace
}  // namespace vantor
