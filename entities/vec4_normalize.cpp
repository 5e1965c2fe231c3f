/*
 * Divides a vector by its length: (3, 0, 4, 0) gives (0.6, 0, 0.8, 0).
 */
#include "entities/vec4_normalize.h"

#include <cmath>

namespace vantor {

void vec4_normalize_to(Vec4* out, const Vec4* v) {
  const float sq = v->x * v->x + v->y * v->y + v->z * v->z + v->w * v->w;
  // The negated test also sends NaN to the zero vector.
  if (!(sq > kNormalizeEpsilon)) {
    *out = Vec4{};
    return;
  }
  const float inv = 1.0f / std::sqrt(sq);
  *out = Vec4{v->x * inv, v->y * inv, v->z * inv, v->w * inv};
}

}  // namespace vantor
