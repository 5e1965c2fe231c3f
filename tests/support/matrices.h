// Matrices the tests write out row by row, and their comparison entry by
// entry.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/maths/vector_math.h"

namespace vantor::test {

inline Mat44 matrix_rows(std::initializer_list<float> v) {
  Mat44 m;
  int i = 0;
  for (float f : v) m.m[i / 4][i % 4] = f, ++i;
  return m;
}

inline void expect_matrix_near(const Mat44& a, const Mat44& b, float eps = 1e-5f) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(a.m[r][c], b.m[r][c], eps) << r << "," << c;
}

}  // namespace vantor::test
