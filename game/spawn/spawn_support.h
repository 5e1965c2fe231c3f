// Helpers the spawn patterns share: the play field's surface direction and
// extents, and vector arithmetic over all four components.
#pragma once

#include <cmath>
#include <cstdint>

#include "core/bases/shaped_kind.h"
#include "game/spawn/entity_factory.h"
#include "platform/maths/vector_math.h"

namespace vantor::spawn_detail {

// The field's direction at the point; the zero vector without a field.
inline Vec4 field_normal(const Vec4* at, int32_t* hint) {
  Vec4 n;
  if (play_field_shape != nullptr) play_field_shape->surface_normal_at(&n, at, hint);
  return n;
}

// hx, hy, hz of the field (zero without one).
inline Vec4 field_extents() { return play_field_shape != nullptr ? play_field_shape->bounds : Vec4{}; }

// Normalised perpendicular_of(d).
inline Vec4 in_plane(const Vec4& d) {
  Vec4 u = perpendicular_of(d);
  vec4_normalize(&u);
  return u;
}

inline Vec4 add_scaled(const Vec4& a, float s, const Vec4& v) {
  return Vec4{a.x + s * v.x, a.y + s * v.y, a.z + s * v.z, a.w + s * v.w};
}

// The C library's double-precision cosine and sine of a float angle, rounded back.
inline float cos_f(float a) { return float(std::cos(double(a))); }
inline float sin_f(float a) { return float(std::sin(double(a))); }

inline void hide(Entity* e) { e->flags |= kEntityHiddenFlag; }

}  // namespace vantor::spawn_detail
