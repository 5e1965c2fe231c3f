/*
 * Gives a drawable's value block its defaults, copies it or fills it from the caller's values.
 * Only the address of the outline points is stored, so the points must outlive every block and
 * copy that refers to them.
 */
#include "render/batches/render_param_block.h"

namespace vantor {

void xform_block_init(RenderParamBlock* b) {
  mat44_identity(&b->transform);
  b->scale[0] = b->scale[1] = b->scale[2] = 1.0f;
  b->colour = b->colour2 = b->colour3 = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  b->points = nullptr;
  b->point_count = 0;
  for (uint32_t& p : b->params) p = 0;
  b->style_a = render_block_constants::kStyleA;
  b->style_b = render_block_constants::kStyleB;
  b->style_c = 0.0f;
  // The other two floats aren't written, so a reused block keeps its old values there.
  b->extra[0] = 1.0f;
}

void xform_block_copy(RenderParamBlock* out, const RenderParamBlock* src) {
  if (out == src) return;
  *out = *src;
}

RenderParamBlock* render_param_block_fill(RenderParamBlock* b, const Mat44* transform, const Vec4* scale,
                                          const Vec4* colour, const Vec4* colour2, const Vec4* colour3,
                                          const Vec3* points, uint32_t point_count) {
  // Every pointer except points is dereferenced and must not be null.
  b->transform = *transform;
  b->scale[0] = scale->x;
  b->scale[1] = scale->y;
  b->scale[2] = scale->z;
  b->colour = *colour;
  b->colour2 = *colour2;
  b->colour3 = *colour3;
  b->points = points;
  b->point_count = point_count;
  for (uint32_t& p : b->params) p = 0;
  b->style_a = render_block_constants::kStyleA;
  b->style_b = render_block_constants::kStyleB;
  b->style_c = 0.0f;
  b->extra[0] = b->extra[1] = b->extra[2] = 1.0f;
  return b;
}

}  // namespace vantor
