/*
 * Builds and combines 4x4 matrices and works out angles, frames and meeting points for
 * four-component vectors. Vectors are rows: a matrix's first three rows are its axes, the fourth
 * is the position, and in a product the left matrix acts first. The functions keep no state apart
 * from one registered shape, which orientation_from_direction asks for a normal. Two calculations,
 * the angle between vectors and the forward/up frame, are each written once and built in two
 * forms, and fma_fused() picks the form at each call.
 */
#include "platform/maths/vector_math.h"

#include <emmintrin.h>

#include <cmath>
#include <utility>

#include "platform/maths/fma_paths.h"
#include "platform/maths/orientation_frame.h"
#include "platform/system/layer_constants.h"

namespace vantor {

// Borrowed, not owned: the shape must stay alive while it is registered, and registering null
// removes it.
ShapeVectorSource* g_play_field_shape = nullptr;

void play_field_shape_register(ShapeVectorSource* shape) { g_play_field_shape = shape; }
ShapeVectorSource* play_field_shape_registered() { return g_play_field_shape; }

// Depth runs from 0 at near_z to 1 at far_z after the division by w, which is the view z. With
// near 1 and far 5, q and p are both 1.25: z = 1 gives 0, and z = 5 gives (6.25 - 1.25) / 5 = 1.
// Equal planes or a zero aspect would divide by zero.
void matrix_perspective_fov_lh(Mat44* out, float fov, float aspect, float near_z, float far_z) {
  const float half = fov * kProjectionHalfAngle;
  const float t = float(std::tan(double(half)));
  const float ys = 1.0f / t;
  const float xs = ys / aspect;
  const float depth = far_z - near_z;
  const float q = far_z / depth;
  const float p = (near_z * far_z) / depth;
  *out = Mat44{};
  out->m[0][0] = xs;
  out->m[1][1] = ys;
  out->m[2][2] = q;
  out->m[2][3] = 1.0f;
  out->m[3][2] = -p;
}

// Depth is linear here and w stays 1: with near 1 and far 5, z is scaled by 0.25 and shifted by
// -0.25, so 1 maps to 0 and 5 to 1.
void matrix_ortho_lh(Mat44* out, float width, float height, float near_z, float far_z) {
  *out = Mat44{};
  out->m[0][0] = kOrthoScale / width;
  out->m[1][1] = kOrthoScale / height;
  out->m[2][2] = 1.0f / (far_z - near_z);
  out->m[3][2] = near_z / (near_z - far_z);
  out->m[3][3] = 1.0f;
}

namespace {
// The float of the double cosine and sine. Over half the turns asked are by
// exactly zero: its cosine is 1 and its sine the zero itself.
[[gnu::always_inline]] inline void angle_cos_sin(float angle, float* c, float* s) {
  if (angle == 0.0f) {
    *c = 1.0f;
    *s = angle;
    return;
  }
  *c = float(std::cos(double(angle)));
  *s = float(std::sin(double(angle)));
}
}  // namespace

// Multiplies onto what m already holds, so m must be set beforehand. The turns act after m, x
// first, then y, then z, and they swing the position row around the origin too.
void matrix_rotate_xyz(Mat44* m, float x_angle, float y_angle, float z_angle) {
  const Vec4 axes[3] = {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
  const float angles[3] = {x_angle, y_angle, z_angle};
  for (int i = 0; i < 3; ++i) {
    Mat44 r;
    rotation_from_axis_angle(&r, &axes[i], angles[i]);
    matrix_multiply(m, m, &r);
  }
}

// The axis must have unit length, as nothing normalises it here. A quarter turn about z has c = 0
// and s = 1, making the first row (0, 1, 0): x turns towards y.
void rotation_from_axis_angle(Mat44* out, const Vec4* axis, float angle) {
  // rotation_from_axis_cos_sin's entries, each row made whole in a register
  // and stored once: no identity written first and then overwritten.
  float c, s;
  angle_cos_sin(angle, &c, &s);
  const float t = 1.0f - c;
  const float x = axis->x, y = axis->y, z = axis->z;
  _mm_storeu_ps(out->m[0], _mm_setr_ps(t * x * x + c, t * x * y + s * z, t * x * z - s * y, 0.0f));
  _mm_storeu_ps(out->m[1], _mm_setr_ps(t * x * y - s * z, t * y * y + c, t * y * z + s * x, 0.0f));
  _mm_storeu_ps(out->m[2], _mm_setr_ps(t * x * z + s * y, t * y * z - s * x, t * z * z + c, 0.0f));
  _mm_storeu_ps(out->m[3], _mm_setr_ps(0.0f, 0.0f, 0.0f, 1.0f));
}

Vec4 vec4_rotated(const Vec4& v, const Vec4& axis, float angle) {
  float c, s;
  angle_cos_sin(angle, &c, &s);
  return vec4_rotated_cos_sin(v, axis, c, s);
}

void orientation_from_direction(Mat44* out, const Vec4* position, const Vec4* direction, void* extra) {
  // Without a registered shape the normal passed on is all zeros.
  Vec4 r{};
  if (g_play_field_shape != nullptr) {
    const Vec4 pos = *position;
    g_play_field_shape->shape_vector(&r, &pos, extra);
  }
  orientation_from_normal(out, position, direction, &r);
}

void orientation_from_normal(Mat44* out, const Vec4* position, const Vec4* direction, const Vec4* normal) {
  orientation_frame_from_normal(out, position, direction, normal);
}

void vec3_zero(Vec4* v) { v->x = 0.0f; v->y = 0.0f; v->z = 0.0f; }

namespace {

// The sine's length and the cosine of the angle between a and b.
VANTOR_FMA_BODY void angle_sides(const Vec4* a, const Vec4* b, float* s, float* d) {
  // The subtracted product is rounded while the other stays exact, so even a vector against itself
  // can leave a tiny remainder instead of zero.
  const float cx = std::fma(a->y, b->z, -(a->z * b->y));
  const float cy = std::fma(a->z, b->x, -(a->x * b->z));
  const float cz = std::fma(a->x, b->y, -(a->y * b->x));
  *s = std::sqrt(cx * cx + cy * cy + cz * cz);
  *d = a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
}
VANTOR_FMA_TARGET void angle_sides_fused(const Vec4* a, const Vec4* b, float* s, float* d) { angle_sides(a, b, s, d); }
void angle_sides_plain(const Vec4* a, const Vec4* b, float* s, float* d) { angle_sides(a, b, s, d); }

}  // namespace

// The angle lies between 0 and pi, and neither vector needs unit length since both sides scale
// alike: (2, 0, 0) and (0, 3, 0) give atan2(6, 0), a quarter turn. The w components enter the
// cosine side only.
float vec_angle_between(const Vec4* a, const Vec4* b) {
  float s, d;
  if (fma_fused())
    angle_sides_fused(a, b, &s, &d);
  else
    angle_sides_plain(a, b, &s, &d);
  return float(std::atan2(double(s), double(d)));
}

float vec_angle_and_side(const Vec4* a, const Vec4* b, const Vec4* c) {
  // Unlike vec_angle_between, each product of the cross is rounded before
  // the difference.
  const float px = a->y * b->z, qx = a->z * b->y;
  const float py = a->z * b->x, qy = a->x * b->z;
  const float pz = a->x * b->y, qz = a->y * b->x;
  const float cx = px - qx, cy = py - qy, cz = pz - qz;
  const float s = std::sqrt(cx * cx + cy * cy + cz * cz);
  const float d = a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
  const float angle = float(std::atan2(double(s), double(d)));
  // The sign tells whether going from a to b leads along c. From (1, 0, 0) to (0, 1, 0), a c of
  // (0, 1, 0) gives side 1 and a positive angle; a side of exactly 0 counts as negative.
  const float side = c->x * (b->x - a->x) + c->y * (b->y - a->y) + c->z * (b->z - a->z) + c->w * (b->w - a->w);
  return side > 0.0f ? angle : -angle;
}

void matrix_multiply(Mat44* out, const Mat44* a, const Mat44* b) {
  // Collected in a local, so out may be a or b, as matrix_rotate_xyz relies on.
  Mat44 t;
  for (int r = 3; r >= 0; --r) {
    const Vec4 row{a->m[r][0], a->m[r][1], a->m[r][2], a->m[r][3]};
    Vec4 o;
    vec4_transform_mat4(&o, &row, b);
    t.m[r][0] = o.x; t.m[r][1] = o.y; t.m[r][2] = o.z; t.m[r][3] = o.w;
  }
  *out = t;
}

void matrix_scale(Mat44* out, const Mat44* m, const Vec4* s) {
  // Each axis row is scaled whole and the position row is left alone, so the scaling acts before
  // m. The w of s is ignored.
  const float k[3] = {s->x, s->y, s->z};
  Mat44 t = *m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) t.m[r][c] = m->m[r][c] * k[r];
  *out = t;
}

void matrix_copy(Mat44* out, const Mat44* src) {
  if (out == src) return;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out->m[r][c] = src->m[r][c];
}

namespace {
void set_row(Mat44* m, int row, const Vec4& v) {
  m->m[row][0] = v.x;
  m->m[row][1] = v.y;
  m->m[row][2] = v.z;
  m->m[row][3] = v.w;
}
}  // namespace

namespace {

// Keeps forward's direction and bends up to fit: up loses its part along forward, and right is
// their cross product. Forward (0, 0, 1) with up (0, 1, 1) gives d = 1, an up axis of (0, 1, 0)
// and a right of (1, 0, 0). An up parallel to forward leaves nothing to build the other two axes
// from.
VANTOR_FMA_BODY void forward_up(Mat44* out, const Vec4* position, const Vec4* forward, const Vec4* up) {
  const Vec4 p = *position;
  Vec4 f;
  vec4_normalize_to(&f, forward);
  const Vec4 u = *up;
  const float d = u.x * f.x + u.y * f.y + u.z * f.z + u.w * f.w;
  const Vec4 u_perp{u.x - d * f.x, u.y - d * f.y, u.z - d * f.z, u.w - d * f.w};
  Vec4 up_axis;
  vec4_normalize_to(&up_axis, &u_perp);
  // Each component: the first product exact, the second rounded first.
  const Vec4& a = up_axis;
  const Vec4 r_raw{std::fma(a.y, f.z, -(a.z * f.y)), std::fma(a.z, f.x, -(a.x * f.z)),
                   std::fma(a.x, f.y, -(a.y * f.x)), 0.0f};
  Vec4 right;
  vec4_normalize_to(&right, &r_raw);
  set_row(out, 0, right);
  set_row(out, 1, up_axis);
  set_row(out, 2, f);
  set_row(out, 3, p);
}
VANTOR_FMA_TARGET void forward_up_fused(Mat44* out, const Vec4* position, const Vec4* forward, const Vec4* up) {
  forward_up(out, position, forward, up);
}
void forward_up_plain(Mat44* out, const Vec4* position, const Vec4* forward, const Vec4* up) {
  forward_up(out, position, forward, up);
}

}  // namespace

void matrix_from_forward_up(Mat44* out, const Vec4* position, const Vec4* forward, const Vec4* up) {
  if (fma_fused())
    forward_up_fused(out, position, forward, up);
  else
    forward_up_plain(out, position, forward, up);
}

void matrix4_transpose(Mat44* out, const Mat44* source) {
  Mat44 t;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t.m[c][r] = source->m[r][c];
  *out = t;
}

// Gauss-Jordan elimination in place, each round taking the largest entry left in the unused rows
// and columns as pivot. A matrix with no inverse yields the identity, so callers cannot tell that
// case from a true identity result.
Mat44* matrix_invert_gauss_jordan(Mat44* out, const Mat44* m) {
  Mat44 a = *m;
  int used[4] = {0, 0, 0, 0};
  int index_row[4] = {0, 0, 0, 0};
  int index_col[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    float big = 0.0f;
    int prow = 0, pcol = 0;
    for (int j = 0; j < 4; ++j) {
      if (used[j] == 1) continue;
      for (int k = 0; k < 4; ++k) {
        if (used[k] == 0) {
          const float v = std::fabs(a.m[j][k]);
          if (v >= big) {
            big = v;
            prow = j;
            pcol = k;
          }
        } else if (used[k] > 1) {
          // Reached when a column was picked twice. That happens with NaN entries: no comparison
          // holds, and the pick stays at column 0.
          mat44_identity(out);
          return out;
        }
      }
    }
    ++used[pcol];
    if (prow != pcol)
      for (int c = 0; c < 4; ++c) std::swap(a.m[prow][c], a.m[pcol][c]);
    index_row[i] = prow;
    index_col[i] = pcol;
    if (a.m[pcol][pcol] == 0.0f) {
      mat44_identity(out);
      return out;
    }
    const float inv = 1.0f / a.m[pcol][pcol];
    // The pivot's place is reused for the inverse: a pivot of 4 becomes 1, then 0.25 after
    // scaling. The other rows do the same from 0, so an entry of 2 in that column ends as -0.5.
    a.m[pcol][pcol] = 1.0f;
    for (int c = 0; c < 4; ++c) a.m[pcol][c] *= inv;
    for (int l = 0; l < 4; ++l) {
      if (l == pcol) continue;
      const float f = a.m[l][pcol];
      a.m[l][pcol] = 0.0f;
      for (int c = 0; c < 4; ++c) a.m[l][c] -= f * a.m[pcol][c];
    }
  }
  // Row swaps made for the pivots show up as column swaps in the inverse, and must be undone last
  // to first.
  for (int l = 3; l >= 0; --l) {
    if (index_row[l] == index_col[l]) continue;
    for (int r = 0; r < 4; ++r) std::swap(a.m[r][index_row[l]], a.m[r][index_col[l]]);
  }
  *out = a;
  return out;
}

// Finds the time t at which the target, moving by v, is exactly s * t from the chaser. With the
// target at (3, 0, 0) from the chaser, v = (0, 4, 0) and s = 5, a = -9, b = 0 and c = 9, so t = 1
// and the answer is (3, 4, 0).
void intercept_point(Vec4* out, const Vec4* chaser, const Vec4*, const Vec4* target, const Vec4* target_motion,
                     float s, float f) {
  const Vec4 d{target->x - chaser->x, target->y - chaser->y, target->z - chaser->z, target->w - chaser->w};
  const Vec4 v{target_motion->x * f, target_motion->y * f, target_motion->z * f, target_motion->w * f};
  const float a = v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w - s * s;
  const float b = 2.0f * (d.x * v.x + d.y * v.y + d.z * v.z + d.w * v.w);
  const float c = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
  float t = -1.0f;
  // Equal speeds leave a linear equation; without a b there is no single time and t stays -1.
  if (a == 0.0f) {
    if (b != 0.0f) t = -c / b;
  } else {
    const float disc = b * b - 4.0f * a * c;
    if (disc >= 0.0f) {
      const float r = std::sqrt(disc);
      const float t0 = (-b - r) / (2.0f * a), t1 = (-b + r) / (2.0f * a);
      // A negative a swaps the order of the roots, so they are sorted before the earliest time
      // that is not negative is taken.
      const float lo = t0 < t1 ? t0 : t1, hi = t0 < t1 ? t1 : t0;
      t = lo >= 0.0f ? lo : hi;
    }
  }
  // Written as a negation so that a NaN time also falls back to the target's present place.
  if (!(t >= 0.0f)) {
    *out = *target;
    return;
  }
  *out = Vec4{target->x + v.x * t, target->y + v.y * t, target->z + v.z * t, target->w + v.w * t};
}

// Starts from the smaller end, so swapping the ends and using 1 - t gives the same sum: 10 to 2 at
// 0.25 is 2 + 8 * 0.75 = 8. t is not clamped.
float lerp_ordered(float a, float b, float t) {
  if (b < a) return b + (a - b) * (1.0f - t);
  return a + (b - a) * t;
}

// Moves along the outer axes, not the matrix's own rows. The w is added too, so an offset needs w
// = 0 to leave the corner entry unchanged.
void matrix_offset_translation(Mat44* out, const Mat44* m, const Vec4* v) {
  if (out != m) *out = *m;
  out->m[3][0] += v->x;
  out->m[3][1] += v->y;
  out->m[3][2] += v->z;
  out->m[3][3] += v->w;
}

}  // namespace vantor
