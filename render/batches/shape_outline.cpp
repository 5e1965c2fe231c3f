/*
 * Draws outlines by turning line segments into quads. The producers bring their points into place,
 * by a matrix or by an origin and scale, and pass them on one segment at a time. Model parts and
 * point pairs with three scales end in batch_add_shape, which checks the shape switch and calls
 * batch_add_band; the two-scale pairs and the symbol strokes go to the line appenders instead.
 * Model parts are read from the record's shape set, so that set has to be built before
 * line_part_submit can draw anything.
 */
#include "render/batches/shape_outline.h"

#include <cmath>

#include "render/batches/constants.h"
#include "render/batches/line_appenders.h"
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

// Start (0, 0, 0), end (10, 0, 0), axis +z, side_sign 1 and half_width 2 give n = (0, -1, 0) and
// corners at y 2, -2, -2, 2 in the order written. A side_sign of -1 mirrors them, which moves
// kEdgeValue to the other side of the segment.
void batch_add_band(PrimitiveBatch* batch, const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour,
                    float side_sign, float half_width) {
  PrimitiveVertex* v = batch_reserve(batch, 4);
  if (v == nullptr) return;
  Vec4 d{end->x - start->x, end->y - start->y, end->z - start->z, end->w - start->w};
  vec4_normalize_eps(&d);
  const float sx = side_sign * d.x, sy = side_sign * d.y, sz = side_sign * d.z;
  Vec4 n{sy * axis->z - sz * axis->y, sz * axis->x - sx * axis->z, sx * axis->y - sy * axis->x, 0.0f};
  vec4_normalize_eps(&n);
  const float ox = half_width * n.x, oy = half_width * n.y, oz = half_width * n.z;
  // The vertex alpha is written as 1, so transparency survives only as darker colour: an alpha of
  // 0.5 halves all three channels.
  const float rgb[3] = {colour->x * colour->w * bc::kColourScale, colour->y * colour->w * bc::kColourScale,
                        colour->z * colour->w * bc::kColourScale};
  put(&v[0], {start->x - ox, start->y - oy, start->z - oz, 0.0f}, bc::kEdgeValue, rgb);
  put(&v[1], {start->x + ox, start->y + oy, start->z + oz, 0.0f}, 1.0f, rgb);
  put(&v[2], {end->x + ox, end->y + oy, end->z + oz, 0.0f}, 1.0f, rgb);
  put(&v[3], {end->x - ox, end->y - oy, end->z - oz, 0.0f}, bc::kEdgeValue, rgb);
}

void batch_add_shape(const Vec4* start, const Vec4* end, const Vec4* axis, const Vec4* colour, float side_sign,
                     float half_width) {
  // The switch is tested here and not in batch_add_band, so a direct call to that function writes
  // its batch even while shapes are off.
  if (primitive_switches[bc::kSwitchShape] == 0) return;
  batch_add_band(&primitive_batches[0], start, end, axis, colour, side_sign, half_width);
}

void line_part_submit(const Mat44* matrix, const ModelRecord* model, const Vec4* tint, int32_t part) {
  if (model == nullptr || model->shape_set == nullptr) return;
  const ShapeSet& set = *model->shape_set;
  if (part < 0 || part >= set.part_count) return;
  const ShapeSetPart& p = set.parts[part];
  // The matrix's third row may carry scale; the band normal is normalised after the cross product,
  // so that scale does not widen the band.
  const Vec4 axis = row(matrix, 2);
  for (int32_t i = 0; i < p.segment_count; ++i) {
    const ShapeSegment& s = p.segments[i];
    const Vec4 c{s.colour.x * tint->x, s.colour.y * tint->y, s.colour.z * tint->z, s.colour.w * tint->w};
    Vec4 a, b;
    vec4_transform_mat4(&a, &s.start, matrix);
    vec4_transform_mat4(&b, &s.end, matrix);
    batch_add_shape(&a, &b, &axis, &c, set.side_sign, bc::kOutlineHalfWidth);
  }
}

void part_bounds_dump(const ModelRecord*, int32_t) {}

void segment_pairs_submit(const Mat44* matrix, const float scale[2], const Vec4* colour, const float (*pairs)[3],
                          int32_t point_count) {
  // The count test is needed because integer division truncates toward zero: a count of 0 would
  // give (0 - 1) / 2 + 1 = 1 record and read two points from an empty array.
  if (pairs == nullptr || point_count < 1) return;
  const Vec4 axis = row(matrix, 2);
  // A count of 3 gives 2 records and reads points 0 to 3, so the array behind an odd count must
  // hold one point more than the count says.
  const int32_t records = (point_count - 1) / 2 + 1;
  for (int32_t r = 0; r < records; ++r) {
    const float* p0 = pairs[2 * r];
    const float* p1 = pairs[2 * r + 1];
    const Vec4 q0{p0[0] * scale[0], p0[1] * scale[1], 0.0f, 1.0f};
    const Vec4 q1{p1[0] * scale[0], p1[1] * scale[1], 0.0f, 1.0f};
    Vec4 a, b;
    vec4_transform_mat4(&a, &q0, matrix);
    vec4_transform_mat4(&b, &q1, matrix);
    batch_add_line_segment(&a, &b, &axis, 1.0f, colour);
  }
}

void outline_pairs_submit(const Mat44* matrix, const float scale[3], const Vec4* colour, const float (*points)[3],
                          int32_t point_count) {
  if (points == nullptr) return;
  const Vec4 axis = row(matrix, 2);
  // A count of 5 draws the pairs 0-1 and 2-3 and leaves point 4 out, so nothing past the count is
  // read.
  for (int32_t k = 0; k + 1 < point_count; k += 2) {
    const float* p0 = points[k];
    const float* p1 = points[k + 1];
    const Vec4 q0{p0[0] * scale[0], p0[1] * scale[1], p0[2] * scale[2], 1.0f};
    const Vec4 q1{p1[0] * scale[0], p1[1] * scale[1], p1[2] * scale[2], 1.0f};
    Vec4 s, t;
    vec4_transform_mat4(&t, &q1, matrix);
    vec4_transform_mat4(&s, &q0, matrix);
    batch_add_shape(&s, &t, &axis, colour, 1.0f, bc::kOutlineHalfWidth);
  }
}

void batch_add_transformed_shape_b(const RenderParamBlock* block) {
  if (block->points == nullptr || block->point_count == 0) return;
  // The cast below steps through the points as float triples, so a Vec3 with padding or a fourth
  // member would shift each point after the first; the size check stops the build in that case.
  static_assert(sizeof(Vec3) == sizeof(float[3]));
  outline_pairs_submit(&block->transform, block->scale, &block->colour,
                       reinterpret_cast<const float(*)[3]>(block->points), int32_t(block->point_count));
}

void symbol_strokes_submit(const StrokeSymbolHolder* holder, const Vec4* tint, int32_t symbol, float ox, float oy,
                           float sx, float sy) {
  if (holder == nullptr || holder->table == nullptr) return;
  const StrokeSymbolTable& table = *holder->table;
  if (table.symbols == nullptr || symbol < 0 || uint32_t(symbol) >= table.symbol_count) return;
  const StrokeSymbol& entry = table.symbols[symbol];
  if (entry.strokes == nullptr) return;
  for (uint32_t i = 0; i < entry.stroke_count; ++i) {
    const SymbolStroke& s = entry.strokes[i];
    const Vec4 colour{tint->x * s.colour[0], tint->y * s.colour[1], tint->z * s.colour[2], tint->w * s.colour[3]};
    // The y is negated to turn the y-up design space into the y-down plane: a y of 10 with sy 2
    // and oy 100 lands at 80.
    const Vec4 a{std::fma(s.a[0], sx, ox), std::fma(-s.a[1], sy, oy), 0.0f, 0.0f};
    const Vec4 b{std::fma(s.b[0], sx, ox), std::fma(-s.b[1], sy, oy), 0.0f, 0.0f};
    // The stroke width comes straight from the table, so sx and sy change a symbol's size but not
    // the width passed on.
    batch_add_flat_segment(&a, &b, &colour, table.stroke_width);
  }
}

void symbol_strokes_submit_at(const float position[2], const StrokeSymbolHolder* holder, const Vec4* tint,
                              int32_t symbol, float sx, float sy) {
  symbol_strokes_submit(holder, tint, symbol, position[0], position[1], sx, sy);
}

}  // namespace vantor
