// The props' solid side: spheres pushed out of an emitter's box or the
// cross's three bars, segments tested against them, and the influences a
// cross posts into an item grid along its longer bar.
#include <cmath>

#include "game/props/constants.h"
#include "game/props/script_prop.h"
#include "render/math/geometry_helpers.h"
#include "render/math/render_math.h"
#include "render/sim/item_grid.h"

namespace vantor {

namespace pc = prop_constants;

namespace {

float& axis(Vec4& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }
float axis(const Vec4& v, int k) { return k == 0 ? v.x : k == 1 ? v.y : v.z; }

// Pushes the local centre out of the box of the extents along the axis of
// least penetration (z on a tie with it, y on a tie of x and y).
bool push_out(Vec4* q, Vec4* n, float r, const Vec4& e) {
  for (int k = 0; k < 3; ++k)
    if (!(axis(*q, k) + r > -axis(e, k)) || !(axis(*q, k) - r < axis(e, k))) return false;
  float p[3];
  for (int k = 0; k < 3; ++k) p[k] = axis(e, k) - std::fabs(axis(*q, k));
  int k;
  if (p[1] > p[0]) k = p[2] > p[0] ? 0 : 2;
  else k = p[1] < p[2] ? 1 : 2;
  if (axis(*q, k) > 0.0f) {
    axis(*q, k) = axis(e, k) + r;
    axis(*n, k) = 1.0f;
  } else {
    axis(*q, k) = -axis(e, k) - r;
    axis(*n, k) = pc::kPushNormalNegative;
  }
  return true;
}

Vec4 emitter_extents(const EmitterProp* p) {
  const Vec4& s = p->shape_transform.scale;
  return Vec4{p->size[0] * s.x, p->size[1] * s.y, p->size[2] * s.z, 0.0f};
}

// The bar along the axis: the half-length along it, the half-width across.
Vec4 bar_extents(const CrossProp* p, int along) {
  const Vec4& s = p->shape_transform.scale;
  const float W = p->bar_half_width, L = p->bar_half_length;
  return Vec4{(along == 0 ? L : W) * s.x, (along == 1 ? L : W) * s.y, (along == 2 ? L : W) * s.z, 0.0f};
}

// The centre in the collision frame, taken as a point (w = 1) whatever the
// caller's fourth component: the caller's centre is only written on a push.
Vec4 to_local(const ScriptProp* p, const Vec4* c) {
  const Vec4 point{c->x, c->y, c->z, 1.0f};
  Mat44 inv;
  matrix_invert_rigid(&inv, &p->collision_matrix);
  Vec4 q;
  vec4_transform_mat4(&q, &point, &inv);
  return q;
}

// The pushed centre back in the world, the caller's fourth component kept.
void to_world(const ScriptProp* p, const Vec4* q, Vec4* c) {
  const float w = c->w;
  vec4_transform_mat4(c, q, &p->collision_matrix);
  c->w = w;
}

}  // namespace

bool EmitterProp::collide_sphere(Vec4* c, Vec4* n, float radius) {
  Vec4 q = to_local(this, c);
  *n = Vec4{};
  if (!push_out(&q, n, radius, emitter_extents(this))) return false;
  to_world(this, &q, c);
  vec4_transform_mat4(n, n, &collision_matrix);
  return true;
}

bool CrossProp::collide_sphere(Vec4* c, Vec4* n, float radius) {
  Vec4 q = to_local(this, c);
  *n = Vec4{};
  bool touched = false;
  for (int bar = 0; bar < 3; ++bar) touched |= push_out(&q, n, radius, bar_extents(this, bar));
  if (!touched) return false;
  to_world(this, &q, c);
  Vec4 turned;
  vec4_transform_mat4(&turned, n, &collision_matrix);
  vec4_normalize_to(n, &turned);
  return true;
}

bool EmitterProp::intersect_segment(const Vec4* start, const Vec4* end, float* u) {
  const Vec4 e = emitter_extents(this);
  return segment_box_test(start, end, &collision_matrix, &e, u);
}

bool CrossProp::intersect_segment(const Vec4* start, const Vec4* end, float* u) {
  *u = pc::kSegmentParamInit;
  bool hit = false;
  for (int bar : {1, 0, 2}) {
    float v = pc::kSegmentParamInit;
    const Vec4 e = bar_extents(this, bar);
    if (segment_box_test(start, end, &collision_matrix, &e, &v)) {
      hit = true;
      if (*u > v) *u = v;
    }
  }
  return hit;
}

void CrossProp::emit_influences(ItemGrid* grid) {
  const Vec4& s = shape_transform.scale;
  const Vec4& at = shape_transform.position;
  const float a = bar_half_width * s.x, b = bar_half_length * s.y;
  const float shorter = a < b ? a : b, longer = a < b ? b : a;
  const float rho = shorter * pc::kInfluenceRadiusFactor;
  const float count = float(longer * pc::kInfluenceCountFactorA) * pc::kInfluenceCountFactorB;
  // Negative, NaN or huge counts (negative scales or sizes) post nothing
  // rather than wrapping.
  if (!(count >= 1.0f) || count > float(INT32_MAX)) return;
  const int32_t n = int32_t(count);
  const bool along_y = b > a;
  const float dx = along_y ? 0.0f : 1.0f, dy = along_y ? 1.0f : 0.0f;
  const float sx = along_y ? 0.0f : -a, sy = along_y ? -b : 0.0f;
  const Vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
  for (int32_t i = 0; i < n; ++i) {
    const float step = float(i) * pc::kInfluenceSpacing;
    const Vec4 p{at.x + sx + step * dx, at.y + sy + step * dy, at.z, at.w};
    if (item_grid_insert(grid, pc::kInfluenceTypeCode, &p, rho, 0.0f, &white, &white, 0.0f, 0.0f, 0) ==
        kItemGridFull)
      return;
  }
}

}  // namespace vantor
