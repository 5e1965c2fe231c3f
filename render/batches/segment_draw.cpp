/*
 * Turns one segment record into a four-vertex band in primitive batch 0. The ends are scaled and
 * rotated by the record's frame, pushed apart and lifted, then widened along the cross product of
 * direction and axis. A record goes through segment_params_init first, since several of its fields
 * have no initial value of their own; the caller then sets the end points. Batch space is reserved
 * after the early returns, so a skipped segment leaves no unfilled vertices.
 */
#include "render/batches/segment_draw.h"

#include "render/batches/constants.h"
#include "render/batches/primitive_batches.h"

namespace vantor {

namespace bc = batch_constants;

namespace {

// Treats the point as a row vector: scaled x multiplies f[0..2], y f[4..6] and z f[8..10]. f[3]
// and f[7] are skipped and no translation is added, so eleven floats are enough.
Vec4 framed(const SegmentParams* r, const Vec4* p) {
  const float x = p->x * r->end_scale[0], y = p->y * r->end_scale[1], z = p->z * r->end_scale[2];
  const float* f = r->frame;
  return Vec4{x * f[0] + y * f[4] + z * f[8], x * f[1] + y * f[5] + z * f[9], x * f[2] + y * f[6] + z * f[10],
              p->w};
}

void put(PrimitiveVertex* v, const Vec4& p, float edge, const float rgb[3]) {
  *v = PrimitiveVertex{p.x, p.y, p.z, edge, rgb[0], rgb[1], rgb[2], 1.0f};
}

void folded(const SegmentParams* r, const Vec4* c, float out[3]) {
  const float k = c->w * r->brightness * bc::kColourScale;
  out[0] = c->x * k;
  out[1] = c->y * k;
  out[2] = c->z * k;
}

}  // namespace

void segment_params_init(SegmentParams* r) {
  r->start = nullptr;
  r->end = nullptr;
  for (float& s : r->end_scale) s = 1.0f;
  r->colour = Vec4{1.0f, 1.0f, 1.0f, 1.0f};
  r->brightness = 1.0f;
  for (float& a : r->axis) a = 0.0f;
  for (int i = 0; i < 11; ++i) r->frame[i] = (i == 0 || i == 5 || i == 10) ? 1.0f : 0.0f;
  r->start_colour = nullptr;
  r->end_colour = nullptr;
  r->extension = bc::kSegmentExtension;
  r->width = bc::kSegmentWidth;
  r->side = bc::kSegmentSide;
  r->lift = 0.0f;
  r->screen_space = 0;
}

void segment_draw(const SegmentParams* r) {
  if (!r->start || !r->end || r->screen_space) return;
  if (primitive_switches[bc::kSwitchShape] == 0) return;
  Vec4 a = framed(r, r->start), b = framed(r, r->end);
  Vec4 axis{r->axis[0], r->axis[1], r->axis[2], 0.0f};
  if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f) axis.z = 1.0f;
  Vec4 d{b.x - a.x, b.y - a.y, b.z - a.z, 0.0f};
  vec4_normalize_eps(&d);
  const float e = r->extension;
  // With start x 0, end x 10 and extension 1 the ends become -1 and 11. The lift multiplies the
  // axis as given, so an axis of length 2 doubles the shift.
  a = Vec4{a.x - d.x * e + axis.x * r->lift, a.y - d.y * e + axis.y * r->lift, a.z - d.z * e + axis.z * r->lift, a.w};
  b = Vec4{b.x + d.x * e + axis.x * r->lift, b.y + d.y * e + axis.y * r->lift, b.z + d.z * e + axis.z * r->lift, b.w};
  const float sx = r->side * d.x, sy = r->side * d.y, sz = r->side * d.z;
  // Cross product of side * d and the axis: d +x, axis +z and side 1 give (0, -1, 0), so a - o
  // lies on the +y side.
  Vec4 n{sy * axis.z - sz * axis.y, sz * axis.x - sx * axis.z, sx * axis.y - sy * axis.x, 0.0f};
  vec4_normalize_eps(&n);
  const float h = r->width * bc::kSegmentHalfWidthPerWidth;
  const Vec4 o{h * n.x, h * n.y, h * n.z, 0.0f};
  PrimitiveVertex* v = batch_reserve(&primitive_batches[0], 4);
  if (v == nullptr) return;
  float from[3], to[3];
  folded(r, r->start_colour ? r->start_colour : &r->colour, from);
  folded(r, r->end_colour ? r->end_colour : &r->colour, to);
  put(&v[0], Vec4{a.x - o.x, a.y - o.y, a.z - o.z, 0.0f}, bc::kEdgeValue, from);
  put(&v[1], Vec4{a.x + o.x, a.y + o.y, a.z + o.z, 0.0f}, 1.0f, from);
  put(&v[2], Vec4{b.x + o.x, b.y + o.y, b.z + o.z, 0.0f}, 1.0f, to);
  put(&v[3], Vec4{b.x - o.x, b.y - o.y, b.z - o.z, 0.0f}, bc::kEdgeValue, to);
}

}  // namespace vantor
