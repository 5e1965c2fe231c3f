// The shared matrix routines of the entity kinds (row vectors, translation
// in the fourth row).
#pragma once

#include "platform/vector_math.h"

namespace vantor {

// result = a x b: each row of a transformed by b. result may be a or b.
Mat44* matrix_multiply(Mat44* result, const Mat44* a, const Mat44* b);
void matrix_copy(Mat44* destination, const Mat44* source);
// Row 0 scaled by x, row 1 by y, row 2 by z, row 3 by w.
Mat44* matrix_scale(Mat44* result, const Mat44* m, const Vec4* scale);

}  // namespace vantor
