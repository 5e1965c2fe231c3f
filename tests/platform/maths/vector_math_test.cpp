/*
 * Checks row-vector matrix and vector routines in two ways. Some tests use small inputs worked by
 * hand; others run seeded inputs through a routine and a second form of it and compare the bits.
 * That second form is the plain namespace for orientations and rotations, and the same function
 * with fma_paths_allowed at 0 for angles and bases. The registered play field shape and that flag
 * outlive a test, so the tests that change them set them to null and 1 before ending.
 */
#include "platform/maths/vector_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "platform/maths/fma_paths.h"

namespace vantor {
namespace {

// The vector is a row on the left: out[k] sums v[i] * m[i][k], so row 3 holds the translation.
// Passing v by value lets calls nest.
Vec4 xform(Vec4 v, const Mat44& m) {
  Vec4 out;
  vec4_transform_mat4(&out, &v, &m);
  return out;
}

void expect_near(const Vec4& a, const Vec4& b, float eps = 1e-6f) {
  EXPECT_NEAR(a.x, b.x, eps); EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps); EXPECT_NEAR(a.w, b.w, eps);
}

TEST(VectorMath, TransformUsesTranslationOnlyForPoints) {
  Mat44 m;
  mat44_identity(&m);
  m.m[0][1] = 2.0f;  // x feeds y
  m.m[3][0] = 10.0f; m.m[3][1] = 20.0f; m.m[3][2] = 30.0f;
  // With w 0, row 3 drops out and y is 1 * 2 + 1 * 1 = 3. With w 1 the translation adds 10, 20 and
  // 30.
  expect_near(xform({1, 1, 1, 0}, m), {1, 3, 1, 0});
  expect_near(xform({1, 1, 1, 1}, m), {11, 23, 31, 1});
  Vec4 v{1, 1, 1, 1};
  vec4_transform_mat4(&v, &v, &m);  // in place
  expect_near(v, {11, 23, 31, 1});
}

TEST(VectorMath, PerspectiveMapsNearAndFar) {
  Mat44 p;
  // A 90 degree field of view gives the scale 1 / tan(45 degrees) = 1. m[2][3] copies the depth
  // into w, so after the divide z = 1 gives 0 / 1 and z = 100 gives 100 / 100.
  matrix_perspective_fov_lh(&p, std::numbers::pi_v<float> / 2, 1.0f, 1.0f, 100.0f);
  EXPECT_EQ(p.m[0][0], 1.0f);
  EXPECT_EQ(p.m[1][1], 1.0f);
  EXPECT_EQ(p.m[2][3], 1.0f);
  EXPECT_EQ(p.m[3][3], 0.0f);
  for (float z : {1.0f, 100.0f}) {
    const Vec4 c = xform({0, 0, z, 1}, p);
    EXPECT_NEAR(c.z / c.w, z == 1.0f ? 0.0f : 1.0f, 1e-6f);
  }
  Mat44 wide;
  matrix_perspective_fov_lh(&wide, std::numbers::pi_v<float> / 2, 2.0f, 1.0f, 100.0f);
  EXPECT_EQ(wide.m[0][0], 0.5f);  // xs = ys / aspect
}

TEST(VectorMath, OrthoMapsVolumeToUnitRange) {
  Mat44 o;
  matrix_ortho_lh(&o, 8.0f, 4.0f, 2.0f, 10.0f);
  // Width 8 and height 4 put the edges at x = 4 and y = 2, which scale to 1. Depth goes as (z - 2)
  // / (10 - 2).
  expect_near(xform({4, -2, 2, 1}, o), {1, -1, 0, 1});
  expect_near(xform({-4, 2, 10, 1}, o), {-1, 1, 1, 1});
}

TEST(VectorMath, RotationAboutAxis) {
  Mat44 r, id;
  mat44_identity(&id);
  const Vec4 z_axis{0, 0, 1, 0};
  rotation_from_axis_angle(&r, &z_axis, 0.0f);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(r.m[i][j], id.m[i][j]);
  rotation_from_axis_angle(&r, &z_axis, std::numbers::pi_v<float> / 2);
  expect_near(xform({1, 0, 0, 0}, r), {0, 1, 0, 0});
  const Vec4 x_axis{1, 0, 0, 0};
  rotation_from_axis_angle(&r, &x_axis, std::numbers::pi_v<float> / 2);
  expect_near(xform({0, 1, 0, 0}, r), {0, 0, 1, 0});
}

// Gives the same vector at every position, so the expected matrix can be worked by hand, and notes
// its arguments to show that the caller passed them on.
class FixedShape : public ShapeVectorSource {
 public:
  explicit FixedShape(Vec4 v) : v_(v) {}
  void shape_vector(Vec4* out, const Vec4* position, void* extra) override {
    *out = v_;
    seen_extra = extra;
    seen_position = *position;
  }
  void* seen_extra = nullptr;
  Vec4 seen_position;

 private:
  Vec4 v_;
};

TEST(VectorMath, OrientationFromDirection) {
  FixedShape shape({0, 0, 1, 7});
  play_field_shape_register(&shape);
  int extra = 0;
  Mat44 m;
  // The w of dir and of the shape's vector must reach column 3, while the position's w of 0
  // becomes 1. Row 1 is (2, 0, 0) x (0, 0, 1) = (0, -2, 0), scaled to (0, -1, 0).
  const Vec4 pos{1, 2, 3, 0}, dir{2, 0, 0, 5};
  orientation_from_direction(&m, &pos, &dir, &extra);
  EXPECT_EQ(shape.seen_extra, &extra);
  EXPECT_EQ(shape.seen_position.y, 2.0f);
  expect_near({m.m[0][0], m.m[0][1], m.m[0][2], m.m[0][3]}, dir);          // unchanged
  expect_near({m.m[2][0], m.m[2][1], m.m[2][2], m.m[2][3]}, {0, 0, 1, 7});  // the shape's vector
  expect_near({m.m[1][0], m.m[1][1], m.m[1][2], m.m[1][3]}, {0, -1, 0, 0}); // normalised d x r
  expect_near({m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]}, {1, 2, 3, 1});

  // Parallel to the shape's vector, so the cross product is zero and must stay zero instead of
  // being divided by its length.
  const Vec4 parallel{0, 0, 3, 0};
  orientation_from_direction(&m, &pos, &parallel, nullptr);
  expect_near({m.m[1][0], m.m[1][1], m.m[1][2], m.m[1][3]}, {0, 0, 0, 0});
  // The shape is a local, so it is taken out here; otherwise the registration would point at a
  // dead object.
  play_field_shape_register(nullptr);
}

TEST(VectorMath, ZeroAndNormalize) {
  Vec4 v{1, 2, 3, 4};
  vec3_zero(&v);
  expect_near(v, {0, 0, 0, 4});
  Vec4 n{3, 0, 4, 0};
  EXPECT_FLOAT_EQ(vec4_normalize(&n), 5.0f);
  expect_near(n, {0.6f, 0, 0.8f, 0});
  Vec4 tiny{0, 0, 0, 0};
  EXPECT_EQ(vec4_normalize(&tiny), 0.0f);
  expect_near(tiny, {0, 0, 0, 0});
}

void expect_row(const Mat44& m, int row, Vec4 v) {
  EXPECT_EQ(m.m[row][0], v.x) << "row " << row;
  EXPECT_EQ(m.m[row][1], v.y) << "row " << row;
  EXPECT_EQ(m.m[row][2], v.z) << "row " << row;
  EXPECT_EQ(m.m[row][3], v.w) << "row " << row;
}

TEST(VectorMath, BasisFromForwardAndUp) {
  const Vec4 p{3, 4, 5, 1};
  Mat44 m;
  Vec4 f{0, 0, 2, 0}, u{0, 3, 0, 0};
  matrix_from_forward_up(&m, &p, &f, &u);
  expect_row(m, 0, {1, 0, 0, 0});
  expect_row(m, 1, {0, 1, 0, 0});
  expect_row(m, 2, {0, 0, 1, 0});
  expect_row(m, 3, p);

  Vec4 parallel{0, 0, 5, 0};
  matrix_from_forward_up(&m, &p, &f, &parallel);
  expect_row(m, 0, {0, 0, 0, 0});
  expect_row(m, 1, {0, 0, 0, 0});

  // With a zero forward, row 1 is still the unit up, so it cannot be a cross product of the other
  // two rows, which are zero here.
  Vec4 zero{};
  matrix_from_forward_up(&m, &p, &zero, &u);
  expect_row(m, 0, {0, 0, 0, 0});
  expect_row(m, 1, {0, 1, 0, 0});
  expect_row(m, 2, {0, 0, 0, 0});
}

TEST(VectorMath, ProductsApplyTheLeftFactorFirstAndMayAlias) {
  Mat44 a, b;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a.m[r][c] = float((r * 4 + c) % 7) - 3.0f;
      b.m[r][c] = float((r * 3 + c * 5) % 5) - 2.0f;
    }
  Mat44 ab;
  matrix_multiply(&ab, &a, &b);
  const Vec4 p{1, -2, 3, 1};
  expect_near(xform(p, ab), xform(xform(p, a), b));
  // Output over the left factor, then over the right: an element written before its old value was
  // last read would spoil later sums.
  Mat44 in_a = a, in_b = b;
  matrix_multiply(&in_a, &in_a, &b);
  matrix_multiply(&in_b, &a, &in_b);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(in_a.m[r][c], ab.m[r][c]);
      EXPECT_EQ(in_b.m[r][c], ab.m[r][c]);
    }
  Mat44 id, out;
  mat44_identity(&id);
  matrix_multiply(&out, &id, &a);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(out.m[r][c], a.m[r][c]);
}

TEST(VectorMath, ScaleTouchesTheFirstThreeRowsOnly) {
  Mat44 m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = float(r + 1);
  // Row r starts filled with r + 1, so the first three rows become 1 * 2, 2 * 3 and 3 * 4 in all
  // four columns. The scale's w of 99 must have no effect.
  const Vec4 s{2, 3, 4, 99};
  matrix_scale(&m, &m, &s);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(m.m[0][c], 2.0f);
    EXPECT_EQ(m.m[1][c], 6.0f);
    EXPECT_EQ(m.m[2][c], 12.0f);
    EXPECT_EQ(m.m[3][c], 4.0f);
  }
  Mat44 copy;
  matrix_copy(&copy, &m);
  matrix_copy(&copy, &copy);
  EXPECT_EQ(copy.m[2][1], 12.0f);
}

// The three normalisers differ on short vectors: one keeps them, two zero them.
TEST(VectorMath, NormalisersOnLongShortAndNanVectors) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The vectors kept, to and eps are what vec4_normalize, vec4_normalize_to and vec4_normalize_eps
  // should give. w counts in the length, so (0, 0, 0, 2) has length 2. For the 1e-8 vector the two
  // returned lengths differ: 1e-8 against 0.
  struct Case {
    Vec4 in;
    Vec4 kept, to, eps;
    float kept_len, eps_len;
  } cases[] = {
      {{3, 0, 4, 0}, {0.6f, 0, 0.8f, 0}, {0.6f, 0, 0.8f, 0}, {0.6f, 0, 0.8f, 0}, 5.0f, 5.0f},
      {{0, 0, 0, 2}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, 2.0f, 2.0f},
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0.0f, 0.0f},
      {{1e-8f, 0, 0, 0}, {1e-8f, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, 1e-8f, 0.0f},
  };
  for (const Case& c : cases) {
    Vec4 kept = c.in, to, eps = c.in;
    EXPECT_FLOAT_EQ(vec4_normalize(&kept), c.kept_len);
    vec4_normalize_to(&to, &c.in);
    EXPECT_FLOAT_EQ(vec4_normalize_eps(&eps), c.eps_len);
    expect_near(kept, c.kept);
    expect_near(to, c.to);
    expect_near(eps, c.eps);
  }
  Vec4 v{0, 3, 4, 0};
  vec4_normalize_to(&v, &v);  // in place
  expect_near(v, {0, 0.6f, 0.8f, 0});
  // One NaN component makes the whole length NaN, and the vector is then zeroed like a short one.
  Vec4 bad{nan, 0, 0, 0}, bad_to;
  vec4_normalize_to(&bad_to, &bad);
  expect_near(bad_to, {0, 0, 0, 0});
  EXPECT_EQ(vec4_normalize_eps(&bad), 0.0f);
  expect_near(bad, {0, 0, 0, 0});
}

// The plain forms of the row-stored orientation and of the rotation kept in
// registers: element by element into a matrix, then the matrix product.
namespace plain {
// Inputs are copied first, so out may overlap them. Row 1 is direction x normal, normalised when
// longer than 1e-6 and otherwise left as it came; a NaN length fails the comparison and takes that
// second path.
void orientation_from_normal(Mat44* out, const Vec4* position, const Vec4* direction, const Vec4* normal) {
  const Vec4 d = *direction;
  const Vec4 pos = *position;
  const Vec4 r = *normal;
  mat44_identity(out);
  out->m[0][0] = d.x; out->m[0][1] = d.y; out->m[0][2] = d.z; out->m[0][3] = d.w;
  out->m[2][0] = r.x; out->m[2][1] = r.y; out->m[2][2] = r.z; out->m[2][3] = r.w;
  Vec4 up{d.y * r.z - d.z * r.y, d.z * r.x - d.x * r.z, d.x * r.y - d.y * r.x, 0.0f};
  const float len = std::sqrt(up.x * up.x + up.y * up.y + up.z * up.z + up.w * up.w);
  if (len > 1e-6f) {
    const float inv = 1.0f / len;
    up.x *= inv; up.y *= inv; up.z *= inv; up.w *= inv;
  }
  out->m[1][0] = up.x; out->m[1][1] = up.y; out->m[1][2] = up.z; out->m[1][3] = up.w;
  out->m[3][0] = pos.x; out->m[3][1] = pos.y; out->m[3][2] = pos.z; out->m[3][3] = 1.0f;
}

void rotation(Mat44* m, const Vec4& axis, float c, float s) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) m->m[i][j] = i == j ? 1.0f : 0.0f;
  const float t = 1.0f - c;
  const float x = axis.x, y = axis.y, z = axis.z;
  m->m[0][0] = t * x * x + c; m->m[0][1] = t * x * y + s * z; m->m[0][2] = t * x * z - s * y;
  m->m[1][0] = t * x * y - s * z; m->m[1][1] = t * y * y + c; m->m[1][2] = t * y * z + s * x;
  m->m[2][0] = t * x * z + s * y; m->m[2][1] = t * y * z - s * x; m->m[2][2] = t * z * z + c;
}

Vec4 rotated_cos_sin(const Vec4& v, const Vec4& axis, float c, float s) {
  Mat44 m;
  rotation(&m, axis, c, s);
  float r[4];
  // The grouping fixes the order of the additions, as another order could round differently. The w
  // term matters even where m[3][k] is 0: an infinite or NaN v.w makes it NaN.
  for (int k = 0; k < 4; ++k) r[k] = ((v.x * m.m[0][k] + v.y * m.m[1][k]) + v.z * m.m[2][k]) + v.w * m.m[3][k];
  return Vec4{r[0], r[1], r[2], r[3]};
}
}  // namespace plain

// Seeded floats: mostly ordinary values, now and then a zero of either sign,
// a tiny, huge, infinite or NaN one.
struct SeededFloats {
  uint32_t state;
  uint32_t next() {
    // The state wraps at 32 bits. The low bits of such a generator repeat in short cycles, so they
    // are shifted out.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  float operator()() {
    const uint32_t k = next();
    switch (k % 23) {
      case 0: return 0.0f;
      case 1: return -0.0f;
      case 2: return 1e-30f;
      case 3: return std::numeric_limits<float>::infinity();
      case 4: return std::numeric_limits<float>::quiet_NaN();
      case 5: return 3e30f;
      // A second draw of 0 to 40000 becomes -2 to 2 in steps of 0.0001. Six of the 23 remainders
      // go to the special values, about one draw in four.
      default: return float(int32_t(next() % 40001u) - 20000) * 1e-4f;
    }
  }
  // Braces evaluate left to right, so x, y, z and w take their draws in a fixed order; function
  // arguments would leave that order open.
  Vec4 vec() { return Vec4{(*this)(), (*this)(), (*this)(), (*this)()}; }
};

// Bit for bit, except that a NaN matches any NaN: which NaN an operation on
// two of them gives depends on the order the compiler put its operands in.
bool same_bits(const void* a, const void* b, size_t n) {
  const auto* x = static_cast<const float*>(a);
  const auto* y = static_cast<const float*>(b);
  for (size_t i = 0; i < n / sizeof(float); ++i) {
    if (std::isnan(x[i]) && std::isnan(y[i])) continue;
    if (std::memcmp(&x[i], &y[i], sizeof(float)) != 0) return false;
  }
  return true;
}

TEST(VectorMath, RowStoredOrientationAndRegisterRotationMatchThePlainForms) {
  for (uint32_t seed : {1u, 77u, 4093u}) {
    SeededFloats draw{seed};
    for (int i = 0; i < 4000; ++i) {
      const Vec4 p = draw.vec(), d = draw.vec(), n = draw.vec();
      Mat44 got, want;
      orientation_from_normal(&got, &p, &d, &n);
      plain::orientation_from_normal(&want, &p, &d, &n);
      ASSERT_TRUE(same_bits(&got, &want, sizeof got)) << "seed " << seed << " case " << i;
      const float c = draw(), s = draw();
      const Vec4 r = vec4_rotated_cos_sin(d, n, c, s), q = plain::rotated_cos_sin(d, n, c, s);
      ASSERT_TRUE(same_bits(&r, &q, sizeof r)) << "seed " << seed << " case " << i;
    }
  }
}

// The rotation by an angle and a vector turned by it: the plain matrix made
// from the library's double cosine and sine, on seeded axes, vectors and
// angles; every entry written over whatever the matrix held.
TEST(VectorMath, TurnsByAnAngleMatchThePlainRotation) {
  for (uint32_t seed : {5u, 301u, 65537u}) {
    SeededFloats draw{seed};
    for (int i = 0; i < 4000; ++i) {
      const Vec4 axis = draw.vec(), v = draw.vec();
      // Even cases stay within -7 to 7, a little over a full turn each way; odd ones take the
      // mixed draw, infinity and NaN included.
      const float angle = i % 2 ? draw() : float(int32_t(draw.next() % 20001u) - 10000) * 7e-4f;
      const float c = float(std::cos(double(angle))), s = float(std::sin(double(angle)));
      Mat44 got, want;
      // An entry left unwritten keeps this pattern. All ones is a NaN, which same_bits accepts
      // where a NaN is expected, so the other cases use a finite pattern.
      const uint32_t fill = i % 3 == 0 ? 0xffffffffu : 0x5a5a5a5au;
      for (auto& row : got.m)
        for (float& f : row) std::memcpy(&f, &fill, sizeof f);
      rotation_from_axis_angle(&got, &axis, angle);
      plain::rotation(&want, axis, c, s);
      ASSERT_TRUE(same_bits(&got, &want, sizeof got)) << "seed " << seed << " case " << i;
      const Vec4 r = vec4_rotated(v, axis, angle), q = plain::rotated_cos_sin(v, axis, c, s);
      ASSERT_TRUE(same_bits(&r, &q, sizeof r)) << "seed " << seed << " case " << i;
    }
  }
}

// The sign follows the step from a to b along c; no step at all is negative.
TEST(VectorMath, SignedAngleFollowsTheReferenceSide) {
  const float half_pi = 1.57079632679f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The side is the sign of (b - a) . c. In the first row (-1, 1, 0) . (0, 1, 0) = 1 gives a
  // positive angle; reversing c makes it negative. A NaN in c also gives a negative angle.
  struct Case {
    Vec4 a, b, c;
    float angle;
  } cases[] = {
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}, half_pi},
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, -1, 0, 0}, -half_pi},
      {{1, 0, 0, 0}, {-1, 0, 0, 0}, {-1, 0, 0, 0}, 2.0f * half_pi},
      {{1, 0, 0, 0}, {0, 1, 0, 0}, {nan, 0, 0, 0}, -half_pi},
      // The w parts count in the dot and the side, not in the cross.
      {{0, 0, 0, 1}, {0, 0, 0, -1}, {0, 0, 0, -1}, 2.0f * half_pi},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(vec_angle_and_side(&c.a, &c.b, &c.c), c.angle);
  const Vec4 a{1, 0, 0, 0}, c{0, 1, 0, 0};
  const float same = vec_angle_and_side(&a, &a, &c);
  EXPECT_EQ(same, 0.0f);
  EXPECT_TRUE(std::signbit(same));
  // The cross's products are rounded first: (1 + 2^-12)^2 - 1 comes out as
  // 2^-11, not 2^-11 + 2^-24.
  const float e = 0x1p-12f;
  // The dot is 2 * (1 + e) = 2 + 2^-11. q - p is (-e, e), which along side gives 2e, so the angle
  // is positive.
  const Vec4 p{1.0f + e, 1.0f, 0, 0}, q{1.0f, 1.0f + e, 0, 0}, side{-1, 1, 0, 0};
  EXPECT_FLOAT_EQ(vec_angle_and_side(&p, &q, &side), float(std::atan2(0x1p-11, 2.0 + 0x1p-11)));
}

// The unsigned angle: 0 to pi whichever way b lies, the w parts in the dot.
TEST(VectorMath, UnsignedAngleRunsFromZeroToPi) {
  const float half_pi = 1.57079632679f;
  // Lengths need not be 1: (1, 0) and (3, 3) have cross 3 and dot 3, so 45 degrees. (0, 1, 0, 1)
  // and (1, 0, 0, 1) have cross length 1 and dot 1, also 45 degrees, not the 60 of a
  // four-dimensional angle.
  struct Case {
    Vec4 a, b;
    float angle;
  } cases[] = {
      {{1, 0, 0, 0}, {0, 1, 0, 0}, half_pi},
      {{1, 0, 0, 0}, {0, -1, 0, 0}, half_pi},
      {{1, 0, 0, 0}, {-1, 0, 0, 0}, 2.0f * half_pi},
      {{1, 0, 0, 0}, {3, 3, 0, 0}, 0.5f * half_pi},
      {{1, 0, 0, 0}, {1, 0, 0, 0}, 0.0f},
      {{0, 0, 0, 1}, {0, 0, 0, -1}, 2.0f * half_pi},
      {{1, 0, 0, 1}, {1, 0, 0, 1}, 0.0f},
      {{0, 1, 0, 1}, {1, 0, 0, 1}, 0.5f * half_pi},
      {{0, 0, 2, 0}, {0, 0, -5, 0}, 2.0f * half_pi},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(vec_angle_between(&c.a, &c.b), c.angle);
}

// The fused bodies against the plain ones on seeded vectors: near-parallel,
// wide-ranged and zero ones among them.
TEST(VectorMath, TheFusedAnglesAndBasesAreTheBitsOfThePlainOnes) {
  std::mt19937 pick(94);
  std::uniform_real_distribution<float> any(-40.0f, 40.0f);
  std::uniform_real_distribution<float> nudge(-1e-3f, 1e-3f);
  auto vector = [&](int kind) {
    Vec4 v{any(pick), any(pick), any(pick), kind == 2 ? 0.0f : any(pick)};
    if (kind == 3) v = Vec4{};
    return v;
  };
  // As integers a NaN equals itself and -0 differs from 0. Unlike in same_bits, two NaNs must
  // share one pattern.
  auto bits = [](const float* f, int n) {
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(std::bit_cast<uint32_t>(f[i]));
    return out;
  };
  for (int i = 0; i < 3000; ++i) {
    SCOPED_TRACE(i);
    const int kind = int(pick() % 5);
    const Vec4 p = vector(0), a = vector(kind);
    // Every other b close to a: the cross product then cancels.
    Vec4 b = vector(int(pick() % 5));
    // Once the cross product cancels, the rounding of each product is a large share of what is
    // left, so a fused step that skipped one would show.
    if (i % 2 != 0) b = Vec4{a.x + nudge(pick), a.y + nudge(pick), a.z + nudge(pick), a.w};
    float angle[2];
    Mat44 basis[2];
    for (int fused : {0, 1}) {
      fma_paths_allowed = uint8_t(fused);
      angle[fused] = vec_angle_between(&a, &b);
      matrix_from_forward_up(&basis[fused], &p, &a, &b);
    }
    // A failed ASSERT leaves the test at once, so the flag is set before them for whatever runs
    // next.
    fma_paths_allowed = 1;
    ASSERT_EQ(std::bit_cast<uint32_t>(angle[0]), std::bit_cast<uint32_t>(angle[1]));
    ASSERT_EQ(bits(&basis[0].m[0][0], 16), bits(&basis[1].m[0][0], 16));
  }
}

}  // namespace
}  // namespace vantor
