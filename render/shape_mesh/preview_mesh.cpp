/*
 * Turns a shape's points, links and cells into two vertex buffers and draws them as ribbons, lit
 * faces, then ribbons again. Build takes the arrays from the shape and sizes the buffers from
 * their counts; the two fills write vertices from those arrays and the current look. A draw
 * refills each buffer before using it, the ribbons because they depend on the camera, and skips
 * the passes whose fill failed. Shape, definition and look are borrowed pointers that must stay
 * valid while the mesh holds them; release frees only the arrays and buffers.
 */
#include "render/shape_mesh/preview_mesh.h"

#include <cmath>

#include "platform/system/exit_table.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/device/shader_object.h"
#include "render/shape_mesh/constants.h"

namespace vantor {

namespace pmc = preview_mesh_constants;

namespace {

// Constant-initialised, so the holder is ready before any dynamic initialiser could ask for the
// mesh.
constinit FirstUseObject<PreviewMesh, preview_mesh_release> g_front_preview_mesh{"front_preview_mesh"};

// a x b over x, y and z, each part one fused step.
Vec4 cross3(const Vec4& a, const Vec4& b) {
  // Operand order matters: (1,0,0) by (0,1,0) gives (0,0,1), and swapping them flips the result.
  return Vec4{std::fma(a.y, b.z, -(a.z * b.y)), std::fma(a.z, b.x, -(a.x * b.z)), std::fma(a.x, b.y, -(a.y * b.x)),
              0.0f};
}

Vec4 minus3(const Vec4& a, const Vec4& b) { return Vec4{a.x - b.x, a.y - b.y, a.z - b.z, 0.0f}; }

// This answer sizes the face buffer, the fill and the draw alike, so the definition's byte must
// not change between build and release. No definition counts as single-sided.
bool double_sided(const PreviewMesh* m) { return m->definition != nullptr && m->definition->double_sided != 0; }

// One face vertex: the corner, the face normal and the look's three words.
void put_face_vertex(float* v, const Vec4& corner, const Vec4& normal, const ShapeLook& look) {
  v[0] = corner.x, v[1] = corner.y, v[2] = corner.z;
  v[3] = look.surface_vector_a[0] * pmc::kFaceValueScale;
  v[4] = normal.x, v[5] = normal.y, v[6] = normal.z;
  v[7] = look.surface_vector_a[1];
  // Floats 8 to 14 are constant ones; with float 15 they complete the 16 floats of a 64-byte
  // vertex.
  for (int i = 8; i < 15; ++i) v[i] = 1.0f;
  v[15] = look.surface_vector_a[2];
}

void bind(int object) { shader_object_bind(&built_in_shader_objects()[object], 1, 1, 1); }

// Blend and depth modes are set on each call because the face pass, which runs between the two
// ribbon passes, changes them.
void edge_pass(PreviewMesh* m, const float pair[2]) {
  bind(pmc::kEdgeShaderObject);
  render_set_cull_mode(pmc::kCullMode);
  render_set_blend_mode(0, pmc::kEdgeBlendMode, nullptr);
  render_set_depth_mode(pmc::kEdgeDepthMode);
  const float constant[4] = {pair[0], pair[1], 0.0f, 0.0f};
  shader_constants_set(1, pmc::kLinePairConstant, constant, 4);
  draw_quads(m->edge_buffer, pmc::kEdgeVertexBytes, pmc::kEdgeVertices * m->edge_count, 0);
}

}  // namespace

void preview_mesh_init(PreviewMesh* m) { *m = PreviewMesh{}; }

// The buffer pointers are overwritten without a destroy, so a mesh already built must be released
// first or its buffers are lost.
void preview_mesh_build(PreviewMesh* m, ShapedKind* shape, const KindDefinition* definition, const ShapeLook* look) {
  m->shape = shape;
  m->definition = definition;
  m->look = look;
  // The counts of an empty mesh stay zero here, so later fills and draws do nothing.
  if (shape == nullptr) return;
  shape->build_mesh(&m->records, &m->edges, &m->triangles, &m->faces, &m->record_count, &m->edge_count,
                    &m->triangle_count, &m->face_count, false);
  if (m->edge_count > 0)
    m->edge_buffer = vertex_buffer_create(m->edge_count * pmc::kEdgeVertices * pmc::kEdgeVertexBytes, pmc::kEdgeFormat,
                                          pmc::kBufferUsage);
  if (m->face_count > 0) {
    // One quad takes 6 * 64 = 384 bytes, or 768 when double-sided.
    const int32_t sides = double_sided(m) ? 2 : 1;
    m->face_buffer = vertex_buffer_create(m->face_count * sides * pmc::kFaceVertices * pmc::kFaceVertexBytes,
                                          pmc::kFaceFormat, pmc::kBufferUsage);
  }
  preview_mesh_fill_faces(m);
}

void preview_mesh_release(PreviewMesh* m) {
  delete[] m->records;
  delete[] m->edges;
  delete[] m->triangles;
  delete[] m->faces;
  vertex_buffer_destroy(&m->edge_buffer);
  vertex_buffer_destroy(&m->face_buffer);
  // Comes last because it wipes the pointers the frees above need; the zeroed counts then make
  // both fills turn back early.
  preview_mesh_init(m);
}

bool preview_mesh_fill_faces(PreviewMesh* m) {
  // Cleared before the checks, so that every early return leaves the flag false.
  m->faces_written = false;
  if (m->face_count <= 0 || m->face_buffer == nullptr || m->look == nullptr) return false;
  auto* out = static_cast<float*>(vertex_buffer_lock(m->face_buffer, 0, 0));
  if (out == nullptr) return false;
  const ShapeLook& look = *m->look;
  float* v = out;
  for (int32_t i = 0; i < m->face_count; ++i) {
    const ShapeQuadRecord& f = m->faces[i];
    const Vec4 &q0 = f.corner0->position, &q1 = f.corner1->position, &q2 = f.corner2->position,
               &q3 = f.corner3->position;
    // The two triangles' normals summed.
    const Vec4 a = cross3(minus3(q3, q0), minus3(q1, q0)), b = cross3(minus3(q1, q2), minus3(q3, q2));
    // For the unit square (0,0), (1,0), (1,1), (0,1) in the z = 0 plane, a and b are both
    // (0,0,-1); their sum normalises to (0,0,-1). Summing gives a bent quad one averaged normal
    // for both triangles.
    Vec4 n{a.x + b.x, a.y + b.y, a.z + b.z, 0.0f};
    vec4_normalize_eps(&n);
    // The triangles q0 q1 q3 and q2 q3 q1 share the diagonal q1-q3 and wind the same way round.
    for (const Vec4* corner : {&q0, &q1, &q3, &q2, &q3, &q1}) {
      put_face_vertex(v, *corner, n, look);
      v += pmc::kFaceFloats;
    }
  }
  if (double_sided(m)) {
    // Every triangle again, its corners the other way round and its normal
    // (with look word 2) negated.
    const int32_t triangles = 2 * m->face_count;
    // The copies go behind the front half, where v now stands, and their originals are read back
    // from the same locked buffer.
    for (int32_t t = 0; t < triangles; ++t) {
      const float* source = out + t * 3 * pmc::kFaceFloats;
      // Swapping the last two corners turns q0 q1 q3 into q0 q3 q1.
      for (const int corner : {0, 2, 1}) {
        const float* s = source + corner * pmc::kFaceFloats;
        for (int k = 0; k < pmc::kFaceFloats; ++k) v[k] = (k >= 4 && k < 8) ? -s[k] : s[k];
        v += pmc::kFaceFloats;
      }
    }
  }
  vertex_buffer_unlock(m->face_buffer);
  m->faces_written = true;
  return true;
}

bool preview_mesh_fill_edges(PreviewMesh* m, const Vec4* facing, const Mat44* transform) {
  m->edges_written = false;
  if (m->edge_count <= 0 || m->edge_buffer == nullptr || m->look == nullptr) return false;
  auto* v = static_cast<float*>(vertex_buffer_lock(m->edge_buffer, 0, 0));
  if (v == nullptr) return false;
  const ShapeLook& look = *m->look;
  const float* row = transform->m[0];
  // The scale is the length of the transform's first row alone, so with unequal axis scales the
  // other two do not affect ribbon width or pull.
  const float scale = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2] + row[3] * row[3]);
  const float h = look.edge_width * scale;
  // With a scale of 2 the pull is -0.04, which moves the ribbon 0.04 against a view vector of unit
  // length.
  const float pull = pmc::kEdgeDepthOffset * scale;
  const Vec4 view{facing->x, facing->y, facing->z, 0.0f};
  const Vec4 o{view.x * pull, view.y * pull, view.z * pull, 0.0f};
  for (int32_t i = 0; i < m->edge_count; ++i) {
    Vec4 a, b;
    vec4_transform_mat4(&a, &m->edges[i].point_a->position, transform);
    vec4_transform_mat4(&b, &m->edges[i].point_b->position, transform);
    // The offset is added after the transform, so the gap to the faces is measured in transformed
    // space.
    a = Vec4{a.x + o.x, a.y + o.y, a.z + o.z, a.w};
    b = Vec4{b.x + o.x, b.y + o.y, b.z + o.z, b.w};
    const Vec4 d{b.x - a.x, b.y - a.y, b.z - a.z, b.w - a.w};
    const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
    // An edge whose ends coincide gets a zero direction instead of a division by zero, and p below
    // becomes zero with it.
    const Vec4 u = l > pmc::kEdgeEpsilon ? Vec4{d.x / l, d.y / l, d.z / l, 0.0f} : Vec4{};
    const Vec4 c = cross3(u, view);
    const float cl = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    // An edge running along the view direction has no sideways direction either; with p zero its
    // corners collapse onto the end points and the ribbon has no area.
    const Vec4 p = cl > pmc::kEdgeEpsilon ? Vec4{c.x / cl, c.y / cl, c.z / cl, 0.0f} : Vec4{};
    // The corners go round the band, two at a and then two at b in opposite side order, so the
    // quad does not cross itself. An edge width of 0.05 at scale 2 makes h 0.1 and the band 0.2
    // wide.
    const struct Corner {
      const Vec4* at;
      float side, value;
    } corners[4] = {{&a, -1.0f, pmc::kRibbonSideValue}, {&a, 1.0f, 1.0f}, {&b, 1.0f, 1.0f},
                    {&b, -1.0f, pmc::kRibbonSideValue}};
    for (const Corner& k : corners) {
      const float s = k.side * h;
      v[0] = k.at->x + p.x * s, v[1] = k.at->y + p.y * s, v[2] = k.at->z + p.z * s;
      v[3] = k.value;
      v[4] = v[5] = v[6] = 0.0f;
      for (int j = 0; j < 4; ++j) v[7 + j] = look.edge_colour[j];
      v += pmc::kEdgeFloats;
    }
  }
  vertex_buffer_unlock(m->edge_buffer);
  m->edges_written = true;
  return true;
}

void preview_mesh_set_look(PreviewMesh* m, const ShapeLook* look) {
  // Addresses are compared, not contents: a look edited in place is not noticed here and shows
  // only at the next fill. Ribbons need no refill, since a draw rebuilds them.
  if (m->look == look) return;
  m->look = look;
  preview_mesh_fill_faces(m);
}

void preview_mesh_ref_set_look(PreviewMeshRef* ref, const ShapeLook* look) {
  // Only the mesh may be null; the reference itself must exist.
  if (ref->mesh != nullptr) preview_mesh_set_look(ref->mesh, look);
}

void preview_mesh_ref_set(PreviewMeshRef* ref, PreviewMesh* mesh) { ref->mesh = mesh; }

void preview_mesh_ref_clear(PreviewMeshRef* ref) { ref->mesh = nullptr; }

void preview_mesh_draw(const PreviewMeshRef* ref, const Mat44* model, const Mat44* camera,
                       const Mat44* view_projection) {
  PreviewMesh* m = ref != nullptr ? ref->mesh : nullptr;
  if (m == nullptr || m->definition == nullptr || m->look == nullptr) return;
  const ShapeLook& look = *m->look;
  const Vec4 facing{camera->m[2][0], camera->m[2][1], camera->m[2][2], camera->m[2][3]};
  // A failed ribbon fill drops both ribbon passes, while the faces are still tried.
  const bool edges = m->edge_buffer != nullptr && m->edge_count != 0 && preview_mesh_fill_edges(m, &facing, model);
  if (edges) edge_pass(m, look.line_colour_back);
  if (m->face_buffer != nullptr && m->face_count != 0 && preview_mesh_fill_faces(m)) {
    bind(pmc::kFaceShaderObject);
    render_set_blend_mode(0, pmc::kFaceBlendMode, nullptr);
    render_set_cull_mode(pmc::kCullMode);
    render_set_depth_mode(pmc::kFaceDepthMode);
    render_set_filter_mode(0, pmc::kFaceFilterMode);
    Mat44 t;
    // The constants take a transposed copy: what the matrix keeps in its fourth row becomes the
    // fourth float of each row sent.
    matrix4_transpose(&t, model);
    shader_constants_set(0, pmc::kModelConstant, &t.m[0][0], 16);
    const float light[4] = {look.surface_vector_b[0], look.surface_vector_b[1], look.surface_vector_b[2],
                            look.surface_scalar_a};
    // This pair sits in the last two floats, unlike the ribbons' line pair, which fills the first
    // two.
    const float pair[4] = {0.0f, 0.0f, look.surface_pair[0], look.surface_pair[1]};
    const float rim[4] = {look.surface_vector_a[0], look.surface_vector_a[1], look.surface_vector_a[2], 0.0f};
    shader_constants_set(0, pmc::kLightConstant, light, 4);
    shader_constants_set(0, pmc::kPairConstant, pair, 4);
    shader_constants_set(0, pmc::kRimConstant, rim, 4);
    shader_constants_set(0, pmc::kColourConstant, look.surface_vector_c, 4);
    shader_constant1_set(camera->m[3]);
    Mat44 vp;
    matrix4_transpose(&vp, view_projection);
    view_matrix_set(&vp);
    const int32_t sides = double_sided(m) ? 2 : 1;
    draw_triangles(m->face_buffer, pmc::kFaceVertexBytes, sides * pmc::kFaceVertices * m->face_count);
  }
  // Reuses the vertices filled before the first pass; only the line pair differs.
  if (edges) edge_pass(m, look.line_colour_front);
}

PreviewMesh& front_preview_mesh() { return g_front_preview_mesh.get(); }

PreviewMesh* front_preview_mesh_peek() { return g_front_preview_mesh.peek(); }

void front_preview_mesh_init() { (void)front_preview_mesh(); }

void timer_record_init(TimerRecord* r) { *r = TimerRecord{}; }

void timer_record_advance(TimerRecord* r, float time_step) {
  // A step of 0.5 takes an elapsed time of 2 to 2.5 at rate 1; the base is left alone.
  r->elapsed = std::fma(time_step, pmc::kTimerRate, r->elapsed);
}

void preview_mesh_empty_callback() {}

}  // namespace vantor
