/*
 * Inverts a 4x4 matrix in closed form: eighteen 2x2 minors feed sixteen cofactors, four of those
 * give the determinant, and the transposed cofactors are multiplied by its refined reciprocal.
 * matrix_inverse is matrix_inverse_det with the determinant dropped. Neither keeps state between
 * calls.
 */
#include "render/camera/matrix_inverse.h"

#include <cmath>

namespace vantor {

Mat44 matrix_inverse_det(Mat44 in, Vec4* det_out) {
  const auto& m = in.m;
  // 2x2 sub-determinants of rows 2-3, 1-3 and 1-2, each computed once.
  const float a2323 = m[2][2] * m[3][3] - m[2][3] * m[3][2];
  // In each name the first two digits are the columns and the last two the rows: a1323 takes
  // columns 1 and 3 of rows 2 and 3.
  const float a1323 = m[2][1] * m[3][3] - m[2][3] * m[3][1];
  const float a1223 = m[2][1] * m[3][2] - m[2][2] * m[3][1];
  const float a0323 = m[2][0] * m[3][3] - m[2][3] * m[3][0];
  const float a0223 = m[2][0] * m[3][2] - m[2][2] * m[3][0];
  const float a0123 = m[2][0] * m[3][1] - m[2][1] * m[3][0];
  const float a2313 = m[1][2] * m[3][3] - m[1][3] * m[3][2];
  const float a1313 = m[1][1] * m[3][3] - m[1][3] * m[3][1];
  const float a1213 = m[1][1] * m[3][2] - m[1][2] * m[3][1];
  const float a0313 = m[1][0] * m[3][3] - m[1][3] * m[3][0];
  const float a0213 = m[1][0] * m[3][2] - m[1][2] * m[3][0];
  const float a0113 = m[1][0] * m[3][1] - m[1][1] * m[3][0];
  const float a2312 = m[1][2] * m[2][3] - m[1][3] * m[2][2];
  const float a1312 = m[1][1] * m[2][3] - m[1][3] * m[2][1];
  const float a1212 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
  const float a0312 = m[1][0] * m[2][3] - m[1][3] * m[2][0];
  const float a0212 = m[1][0] * m[2][2] - m[1][2] * m[2][0];
  const float a0112 = m[1][0] * m[2][1] - m[1][1] * m[2][0];

  float c[4][4];  // cofactors, with their signs
  // c[i][j] leaves out row i and column j and is negated when i + j is odd. Rows 0 and 1 of c
  // share the minors of rows 2 and 3; row 2 uses those of rows 1 and 3, row 3 those of rows 1 and
  // 2.
  c[0][0] = m[1][1] * a2323 - m[1][2] * a1323 + m[1][3] * a1223;
  c[0][1] = -(m[1][0] * a2323 - m[1][2] * a0323 + m[1][3] * a0223);
  c[0][2] = m[1][0] * a1323 - m[1][1] * a0323 + m[1][3] * a0123;
  c[0][3] = -(m[1][0] * a1223 - m[1][1] * a0223 + m[1][2] * a0123);
  c[1][0] = -(m[0][1] * a2323 - m[0][2] * a1323 + m[0][3] * a1223);
  c[1][1] = m[0][0] * a2323 - m[0][2] * a0323 + m[0][3] * a0223;
  c[1][2] = -(m[0][0] * a1323 - m[0][1] * a0323 + m[0][3] * a0123);
  c[1][3] = m[0][0] * a1223 - m[0][1] * a0223 + m[0][2] * a0123;
  c[2][0] = m[0][1] * a2313 - m[0][2] * a1313 + m[0][3] * a1213;
  c[2][1] = -(m[0][0] * a2313 - m[0][2] * a0313 + m[0][3] * a0213);
  c[2][2] = m[0][0] * a1313 - m[0][1] * a0313 + m[0][3] * a0113;
  c[2][3] = -(m[0][0] * a1213 - m[0][1] * a0213 + m[0][2] * a0113);
  c[3][0] = -(m[0][1] * a2312 - m[0][2] * a1312 + m[0][3] * a1212);
  c[3][1] = m[0][0] * a2312 - m[0][2] * a0312 + m[0][3] * a0212;
  c[3][2] = -(m[0][0] * a1312 - m[0][1] * a0312 + m[0][3] * a0112);
  c[3][3] = m[0][0] * a1212 - m[0][1] * a0212 + m[0][2] * a0112;

  // Expansion along the first column.
  const float det = m[0][0] * c[0][0] + m[1][0] * c[1][0] + m[2][0] * c[2][0] + m[3][0] * c[3][0];
  if (det_out != nullptr) *det_out = Vec4{det, det, det, det};

  // Two Newton-Raphson steps on the reciprocal; a zero determinant keeps
  // the first estimate (infinity) instead of NaN.
  const float r0 = 1.0f / det;
  const float r1 = r0 + r0 * (1.0f - det * r0);
  const float r2 = r1 + r1 * (1.0f - det * r1);
  // An infinite determinant also makes r1 NaN, and r0 is then 0.
  const float r = std::isnan(r1) ? r0 : r2;

  Mat44 out;
  // The swapped indices transpose the cofactors into the adjugate. For diag(2, 4, 5, 1), c[0][0]
  // is 20 and det is 40, so out.m[0][0] is 0.5. With an infinite r, a zero cofactor becomes NaN.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) out.m[i][j] = c[j][i] * r;
  return out;
}

// A caller that must notice a singular matrix needs matrix_inverse_det, as the determinant ends in
// scratch here.
Mat44 matrix_inverse(Mat44 m) {
  Vec4 scratch;
  return matrix_inverse_det(m, &scratch);
}

}  // namespace vantor
