// The cameras' general 4x4 inverse: the adjugate over the determinant, by
// cofactors, with no pivoting and no singular test. The cameras turn their
// camera-to-world bases into view matrices with it.
#pragma once

#include "platform/maths/vector_math.h"

namespace vantor {

// A singular m gives infinities and NaNs, reported nowhere.
Mat44 matrix_inverse(Mat44 m);
// The same; det (when given) receives the determinant in all four components.
Mat44 matrix_inverse_det(Mat44 m, Vec4* det);

}  // namespace vantor
