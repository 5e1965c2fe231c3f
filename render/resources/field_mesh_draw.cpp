/*
 * Draws the field mesh from vertex buffers filled elsewhere, in a fixed order: surface quads,
 * surface triangles, then links and points. A frame starts by choosing the rotation and the view,
 * because the later passes read the active view matrix. Each pass then binds its shader, sets its
 * states and constants, and issues one draw whose vertex count is cut to what the buffer holds. A
 * missing surface buffer skips just its own pass, while a missing line buffer ends the draw. The
 * spin angle is the one value kept here from frame to frame.
 */
#include "render/resources/field_mesh_draw.h"

#include <algorithm>
#include <cmath>

#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/batches/constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/play/play_source.h"
#include "render/loader/resource_loader.h"
#include "render/resources/constants.h"
#include "render/resources/field_mesh.h"
#include "render/resources/scene_params.h"
#include "render/device/shader_object.h"
#include "render/batches/shape_drawing.h"

namespace vantor {

namespace bc = batch_constants;
namespace rsc = resource_constants;

float field_mesh_spin_angle = rsc::kMeshSpinStart;

namespace {

void bind(int object) { shader_object_bind(&built_in_shader_objects()[object], 1, 1, 1); }

// Every pass goes through here after its bind, so none relies on the blend or depth mode the pass
// before it left behind.
void states(int32_t blend, int32_t depth) {
  render_set_cull_mode(0);
  render_set_blend_mode(0, blend, nullptr);
  render_set_depth_mode(depth);
}

// The matrix is transposed before its 16 floats are uploaded, so a change to the rotation has to
// be made before that step.
void upload_rotation(float x, float y, float z, float angle) {
  const Vec4 axis{x, y, z, 0.0f};
  Mat44 r, t;
  rotation_from_axis_angle(&r, &axis, angle);
  matrix4_transpose(&t, &r);
  shader_constants_set(0, rsc::kMeshRotationConstant, &t.m[0][0], 16);
}

// Both surface passes call this for themselves, since either buffer may be absent and the
// wide-line pass overwrites the pair constant. It reads the active view's fourth row, so the view
// must already be chosen.
void surface_states(const FieldMeshStyle& style) {
  bind(bc::kShaderFieldMeshSurface);
  states(0, 3);
  const float shading[4] = {style.shading[0], style.shading[1], style.shading[2], style.shading_w};
  const float pair[4] = {style.shading_pair_a, style.shading_pair_b, 0.0f, 0.0f};
  shader_constants_set(0, rsc::kMeshShadingConstant, shading, 4);
  shader_constants_set(0, rsc::kMeshPairConstant, pair, 4);
  shader_constants_set(1, rsc::kMeshEyeConstant, active_view_matrix_get()->m[3], 4);
  shader_constants_set(1, rsc::kMeshPixelShading, shading, 4);
}

// The vertex count, never more than the buffer holds from the first vertex.
int32_t held(const VertexBufferRef* ref, int32_t stride, int32_t first, int64_t wanted) {
  // With room for 100 vertices, a first vertex of 40 and 80 wanted, the answer is 60; a first
  // vertex past the end gives 0. The 64-bit arithmetic keeps four times a large count from
  // overflowing.
  const int64_t room = int64_t(field_mesh_vertex_capacity(ref, stride)) - first;
  return int32_t(std::clamp<int64_t>(wanted, 0, std::max<int64_t>(room, 0)));
}

}  // namespace

void field_mesh_draw(FieldMeshOwner* owner) {
  const FieldMeshStyle* style = field_mesh_style_get();
  if (!style) return;
  // The angle grows by the frame step times the rate, so the spin's speed follows time rather than
  // the number of frames. During play the angle is left as it was and a constant tilt is uploaded
  // instead.
  if (!render_play_source().play_phase_is_running(0)) {
    const float step = frame_step_get();
    field_mesh_spin_angle = std::fma(step, rsc::kMeshSpinRate, field_mesh_spin_angle);
    if (field_mesh_spin_angle > rsc::kMeshSpinLimit) field_mesh_spin_angle = rsc::kMeshSpinLimit - field_mesh_spin_angle;
    upload_rotation(1.0f, 0.0f, 0.0f, field_mesh_spin_angle);
    view_select_world();
  } else {
    camera_update(0, 1);
    upload_rotation(0.0f, 1.0f, 0.0f, rsc::kMeshPlayTilt);
  }
  const FieldMesh& m = field_mesh;
  if (VertexBuffer* quads = vertex_buffer_ref_get(&field_mesh_quad_buffer)) {
    surface_states(*style);
    draw_quads(quads, rsc::kSurfaceVertexBytes,
               held(&field_mesh_quad_buffer, rsc::kSurfaceVertexBytes, 0, 4 * int64_t(m.quad_count)), 0);
  }
  if (VertexBuffer* triangles = vertex_buffer_ref_get(&field_mesh_triangle_buffer)) {
    surface_states(*style);
    draw_triangles(triangles, rsc::kSurfaceVertexBytes,
                   held(&field_mesh_triangle_buffer, rsc::kSurfaceVertexBytes, 0, 3 * int64_t(m.triangle_count)));
  }
  VertexBuffer* lines = vertex_buffer_ref_get(&field_mesh_line_buffer);
  if (!lines) return;
  // A thin line buffer holds link quads and no point quads, so this branch returns before the
  // point pass.
  if (!field_mesh_wide_lines) {
    if (!owner->links_shown) return;
    bind(bc::kShaderFieldMeshLine);
    states(2, 1);
    draw_quads(lines, rsc::kThinVertexBytes,
               held(&field_mesh_line_buffer, rsc::kThinVertexBytes, 0, 4 * int64_t(m.link_count)), 0);
    return;
  }
  if (owner->links_shown) {
    bind(bc::kShaderFieldMeshWideLine);
    states(2, 1);
    const float shade[4] = {rsc::kMeshWideLineShade, 0.0f, 0.0f, 0.0f};
    const float pixel[4] = {rsc::kMeshWideLinePixel, rsc::kMeshCellColourScale, 0.0f, 0.0f};
    shader_constants_set(0, rsc::kMeshPairConstant, shade, 4);
    shader_constants_set(1, rsc::kMeshPixelConstant, pixel, 4);
    render_set_texture(0, shared_texture_3);  // the mesh's line texture (the first is only kept)
    render_set_filter_mode(0, rsc::kMeshLineFilter);
    draw_quads(lines, rsc::kWideVertexBytes,
               held(&field_mesh_line_buffer, rsc::kWideVertexBytes, 0, 4 * int64_t(m.link_count)), 0);
  }
  bind(bc::kShaderFieldMeshPoint);
  states(2, 1);
  render_set_texture(0, shared_texture_2);  // the mesh's point texture
  const Mat44* view = active_view_matrix_get();
  shader_constants_set(0, rsc::kMeshViewRowA, view->m[0], 4);
  shader_constants_set(0, rsc::kMeshViewRowB, view->m[1], 4);
  const float pixel[4] = {rsc::kMeshPointPixelA, rsc::kMeshPointPixelB, 0.0f, 0.0f};
  shader_constants_set(1, rsc::kMeshPixelConstant, pixel, 4);
  // Point quads lie behind the link quads in the same buffer: with 10 links shown the points start
  // at vertex 40, with links hidden at 0. This must agree with the layout the fill wrote for the
  // same links_shown, or link vertices would be drawn as points.
  const int32_t first = owner->links_shown ? 4 * std::max(m.link_count, 0) : 0;
  draw_quads(lines, rsc::kWideVertexBytes,
             held(&field_mesh_line_buffer, rsc::kWideVertexBytes, first, 4 * int64_t(m.point_count)), first);
}

// Returns 1 even when the draw found no style or buffer.
uint32_t field_mesh_draw_handler(uint32_t) {
  field_mesh_draw(&field_mesh_owner);
  return 1;
}

}  // namespace vantor
