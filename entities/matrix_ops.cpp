/*
 * Multiplies, copies and row-scales 4 x 4 matrices, keeping no state between calls.
 */
#include "entities/matrix_ops.h"

namespace vantor {

Mat44* matrix_multiply(Mat44* result, const Mat44* a, const Mat44* b) {
  // Copied first because, when result is b, writing row 0 would corrupt the rows still to be
  // transformed.
  const Mat44 left = *a, right = *b;
  for (int r = 0; r < 4; ++r) {
    const Vec4 row{left.m[r][0], left.m[r][1], left.m[r][2], left.m[r][3]};
    Vec4 out;
    vec4_transform_mat4(&out, &row, &right);
    result->m[r][0] = out.x;
    result->m[r][1] = out.y;
    result->m[r][2] = out.z;
    result->m[r][3] = out.w;
  }
  return result;
}

void matrix_copy(Mat44* destination, const Mat44* source) { *destination = *source; }

// Scales before m applies, as diag(s) x m; s->w must be 1 to keep the translation row.
Mat44* matrix_scale(Mat44* result, const Mat44* m, const Vec4* s) {
  const float f[4] = {s->x, s->y, s->z, s->w};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) result->m[r][c] = m->m[r][c] * f[r];
  return result;
}

}  // namespace vantor
