/*
 * Writes the vertices for one model view straight into caller-supplied buffers: three vertices per
 * triangle in one stream, four per edge line in the other. The parts are walked in order and each
 * appends after the last; faces continue from the count held in the view, which is not reset here,
 * while the edge count is passed along and returned. Face positions get only the part matrix,
 * whereas edge positions also get the model matrix.
 */
#include "frontend/model_views/model_view.h"
#include "platform/maths/vec4_ops.h"

namespace vantor {

namespace mvc = model_view_constants;

namespace {

void put(float*& at, float x, float y, float z, float w) {
  at[0] = x;
  at[1] = y;
  at[2] = z;
  at[3] = w;
  at += 4;
}

Vec4 scaled_point(const DefinitionPart& part, uint32_t index, float ps) {
  const float* p = part.positions[index];
  return {p[0] * ps, p[1] * ps, p[2] * ps, 1.0f};
}

bool valid(const DefinitionPart& part, uint32_t index) { return index < part.position_count; }

void faces(ModelView* view, const DefinitionPart& part, float* out) {
  const Mat44& m = part.part_matrix;
  const float ps = part.part_factor;
  for (uint32_t k = 0; k < part.triangle_count; ++k) {
    // The limit is tested once per triangle, before its three vertices, so the buffer needs room
    // for a triangle begun just below the limit.
    if (view->face_vertex_count >= mvc::kFaceVertexLimit) return;
    const DefinitionTriangle& t = part.triangles[k];
    const uint32_t corners[3] = {t.position_a, t.position_b, t.position_c};
    // A triangle with a bad index is dropped before the count moves, so the stream stays without
    // gaps.
    if (!valid(part, corners[0]) || !valid(part, corners[1]) || !valid(part, corners[2])) continue;
    // A face vertex is four groups of four floats, 16 in all, and the stride has to match for
    // triangles to follow one another.
    float* at = out + size_t(view->face_vertex_count) * (mvc::kFaceStride / sizeof(float));
    view->face_vertex_count += 3;
    // The normal turned by the part matrix without its translation.
    const float n[3] = {t.normal[0] * m.m[0][0] + t.normal[1] * m.m[1][0] + t.normal[2] * m.m[2][0],
                        t.normal[0] * m.m[0][1] + t.normal[1] * m.m[1][1] + t.normal[2] * m.m[2][1],
                        t.normal[0] * m.m[0][2] + t.normal[1] * m.m[1][2] + t.normal[2] * m.m[2][2]};
    for (uint32_t c : corners) {
      const Vec4 q = scaled_point(part, c, ps);
      Vec4 p;
      vec4_transform_mat4(&p, &q, &m);
      // The fourth float carries the view's scale times a factor, not the transformed w.
      put(at, p.x, p.y, p.z, view->scale * mvc::kFaceWFactor);
      put(at, -n[0], -n[1], -n[2], mvc::kFaceAttrA);
      put(at, view->colour.x, view->colour.y, view->colour.z, view->colour.w);
      put(at, m.m[3][0], m.m[3][1], m.m[3][2], mvc::kFaceAttrB);
    }
  }
}

// One edge vertex: position, across coordinate, three floats the edge
// program does not read (zero), the colour and 1.
void edge_vertex(float*& at, const Vec4& p, float across, const float colour[3]) {
  put(at, p.x, p.y, p.z, across);
  at[0] = at[1] = at[2] = 0.0f;
  at += 3;
  at[0] = colour[0];
  at[1] = colour[1];
  at[2] = colour[2];
  at[3] = 1.0f;
  at += 4;
}

int32_t edges(const ModelView* view, const DefinitionPart& part, const Mat44* model, const float axis[3],
              uint8_t* out, int32_t count) {
  Mat44 l;
  // Row vectors multiply from the left here, so the part matrix acts first and the model matrix
  // second.
  matrix_multiply(&l, &part.part_matrix, model);
  const float* c = part.extra_colour_a;  // r, g, b and the intensity
  const float colour[3] = {mvc::kEdgeTint[0] * (c[3] * c[0]), mvc::kEdgeTint[1] * (c[3] * c[1]),
                           mvc::kEdgeTint[2] * (c[3] * c[2])};
  const float ps = part.part_factor;
  for (uint32_t e = 0; e < part.line_count; ++e) {
    if (count >= mvc::kEdgeVertexLimit) break;
    const DefinitionLine& line = part.lines[e];
    if (!valid(part, line.position_a) || !valid(part, line.position_b)) continue;
    const Vec4 qa = scaled_point(part, line.position_a, ps), qb = scaled_point(part, line.position_b, ps);
    Vec4 a, b;
    vec4_transform_mat4(&a, &qa, &l);
    vec4_transform_mat4(&b, &qb, &l);
    a.x += mvc::kEdgeLift * axis[0], a.y += mvc::kEdgeLift * axis[1], a.z += mvc::kEdgeLift * axis[2];
    b.x += mvc::kEdgeLift * axis[0], b.y += mvc::kEdgeLift * axis[1], b.z += mvc::kEdgeLift * axis[2];
    Vec4 d = v4_sub(b, a);
    vec4_normalize_eps(&d);
    // Cross product of the edge direction and the camera axis, giving the sideways direction of
    // the quad: d (1, 0, 0) and axis (0, 0, 1) give n (0, -1, 0).
    Vec4 n{d.y * axis[2] - d.z * axis[1], d.z * axis[0] - d.x * axis[2], d.x * axis[1] - d.y * axis[0], 0.0f};
    vec4_normalize_eps(&n);
    // The offset goes to both sides, so a width of 2 makes a strip 4 across.
    const float ox = view->edge_width * n.x, oy = view->edge_width * n.y, oz = view->edge_width * n.z;
    auto* at = reinterpret_cast<float*>(out + size_t(count) * mvc::kEdgeStride);
    // The corners go round the quad, a minus, a plus, b plus, b minus, and at 11 floats each the
    // stride must be 44 bytes.
    edge_vertex(at, {a.x - ox, a.y - oy, a.z - oz, a.w}, mvc::kFlipFactor, colour);
    edge_vertex(at, {a.x + ox, a.y + oy, a.z + oz, a.w}, 1.0f, colour);
    edge_vertex(at, {b.x + ox, b.y + oy, b.z + oz, b.w}, 1.0f, colour);
    edge_vertex(at, {b.x - ox, b.y - oy, b.z - oz, b.w}, mvc::kFlipFactor, colour);
    count += 4;
  }
  return count;
}

}  // namespace

int32_t model_view_build_mesh(ModelView* view, const Mat44* model_matrix, const float camera_axis[3],
                              void* face_out, void* edge_out) {
  int32_t edge_count = 0;
  if (view->definition == nullptr) return 0;
  const std::vector<DefinitionPart>& parts = view->definition->parts;
  for (size_t i = 0; i < parts.size(); ++i) {
    const DefinitionPart& part = parts[i];
    if (face_out != nullptr && part.triangle_count > 0 && part.triangles != nullptr)
      faces(view, part, static_cast<float*>(face_out));
    if (edge_out != nullptr && part.line_count > 0 && part.lines != nullptr)
      edge_count = edges(view, part, model_matrix, camera_axis, static_cast<uint8_t*>(edge_out), edge_count);
  }
  return edge_count;
}

}  // namespace vantor
