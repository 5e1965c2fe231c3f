#include "render/batches/shape_outline.h"

#include "render/batches/constants.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_sets.h"

namespace vantor {
namespace bc = batch_constants;

namespace {
Vec4 row(const Mat44* m, int r) { return {m->m[r][0], m->m[r][1], m->m[r][2], m->m[r][3]}; }

void put(PrimitiveVertex* v, const Vec4& p, float edge, const float* rgb) {
  *v = PrimitiveVertex{p.x, p.y, p.z, edge, rgb[0], rgb[1], rgb[2], 1.0f};
}
}  // namespace

void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign,
                     float half_width) {
  if (primitive_switches[bc::kSwitchShape] == 0) return;
  PrimitiveVertex* v = batch_reserve(&primitive_batches[0], 4);
  if (v == nullptr) return;
  Vec4 d{end->x - start->x, end->y - start->y, end->z - start->z, end->w - start->w};
  vec4_normalize_eps(&d);
  const float sx = side_sign * d.x, sy = side_sign * d.y, sz = side_sign * d.z;
  Vec4 n{sy * axis->z - sz * axis->y, sz * axis->x - sx * axis->z, sx * axis->y - sy * axis->x, 0.0f};
  vec4_normalize_eps(&n);
  const float ox = half_width * n.x, oy = half_width * n.y, oz = half_width * n.z;
  const float rgb[3] = {colour->x * colour->w * bc::kColourScale, colour->y * colour->w * bc::kColourScale,
                        colour->z * colour->w * bc::kColourScale};
  put(&v[0], {start->x - ox, start->y - oy, start->z - oz, 0.0f}, bc::kEdgeValue, rgb);
  put(&v[1], {start->x + ox, start->y + oy, start->z + oz, 0.0f}, 1.0f, rgb);
  put(&v[2], {end->x + ox, end->y + oy, end->z + oz, 0.0f}, 1.0f, rgb);
  put(&v[3], {end->x - ox, end->y - oy, end->z - oz, 0.0f}, bc::kEdgeValue, rgb);
}

void batch_add_transformed_shape(const Mat44* matrix, const ModelRecord* model, const Vec4* tint, int32_t part) {
  if (model == nullptr || model->shape_set == nullptr) return;
  const ShapeSet& set = *model->shape_set;
  // Every caller names part 0; a part the set does not have draws nothing.
  if (part < 0 || part >= set.part_count) return;
  const ShapeSetPart& p = set.parts[part];
  if (p.segment_count == 0) return;
  const Vec4 axis = row(matrix, 2);
  for (int32_t i = 0; i < p.segment_count; ++i) {
    const ShapeSegment& s = p.segments[i];
    const Vec4 c{s.colour.x * tint->x, s.colour.y * tint->y, s.colour.z * tint->z, s.colour.w * tint->w};
    Vec4 t, b;
    vec4_transform_mat4(&t, &s.end, matrix);
    vec4_transform_mat4(&b, &s.start, matrix);
    batch_add_shape(&b, &t, &axis, &c, set.side_sign, bc::kOutlineHalfWidth);
  }
}

void batch_add_transformed_shape_b(const RenderParamBlock* block) {
  if (block->points == nullptr || block->point_count == 0) return;
  const Mat44* m = &block->transform;
  const Vec4 axis = row(m, 2);
  for (uint32_t k = 0; k + 1 < block->point_count; k += 2) {
    const Vec3& p0 = block->points[k];
    const Vec3& p1 = block->points[k + 1];
    const Vec4 q0{p0.x * block->scale[0], p0.y * block->scale[1], p0.z * block->scale[2], 1.0f};
    const Vec4 q1{p1.x * block->scale[0], p1.y * block->scale[1], p1.z * block->scale[2], 1.0f};
    Vec4 t, s;
    vec4_transform_mat4(&t, &q1, m);
    vec4_transform_mat4(&s, &q0, m);
    batch_add_shape(&s, &t, &axis, &block->colour, 1.0f, bc::kOutlineHalfWidth);
  }
}

}  // namespace vantor
