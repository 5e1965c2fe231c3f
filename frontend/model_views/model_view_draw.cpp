/*
 * Draws one model view into whatever is bound, rebuilding its mesh each time. model_view_draw
 * composes the model matrix, fills both vertex buffers while they are locked, then runs the edge,
 * face and second edge passes. The edge count travels as an argument, the face count through the
 * view itself.
 */
#include "frontend/model_views/model_view.h"

#include "render/api/buffers.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/targets.h"
#include "render/api/view_constants.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"

namespace vantor {

namespace mvc = model_view_constants;

namespace {

// Sets its full state on each call because the face pass between the two edge passes changes it.
// For style 1 the constant pair is 1.0, 1.0 in pass 0 and 1.0, 1.2 in pass 1.
void edge_pass(const ModelView* view, int pass, int32_t edge_count) {
  shader_object_bind(&built_in_shader_objects()[mvc::kEdgeProgram], 1, 1, 1);
  render_set_cull_mode(mvc::kEdgeCull);
  render_set_blend_mode(0, mvc::kEdgeBlend, nullptr);
  render_set_depth_mode(mvc::kEdgeDepth);
  const float* pair = mvc::kEdgePair[pass][view->style != 0 ? 1 : 0];
  const float constant[4] = {pair[0], pair[1], 0.0f, 0.0f};
  shader_constants_set(1, mvc::kEdgePixelHandle, constant, 4);
  draw_quads(view->edge_buffer, mvc::kEdgeStride, edge_count, 0);
}

void face_pass(const ModelView* view, const Mat44& model) {
  shader_object_bind(&built_in_shader_objects()[mvc::kFaceProgram], 1, 1, 1);
  render_set_blend_mode(0, mvc::kFaceBlend, nullptr);
  render_set_depth_mode(mvc::kFaceDepth);
  render_set_filter_mode(mvc::kFaceFilterStage, mvc::kFaceFilter);
  Mat44 columns;
  // Matrices here keep their translation in row 3; transposing makes each group of four uploaded
  // floats one matrix column.
  matrix4_transpose(&columns, &model);
  shader_constants_set(0, mvc::kModelMatrixHandle, &columns.m[0][0], 16);
  const int s = view->style != 0 ? 1 : 0;
  const float* v9 = mvc::kFaceVector9[s];
  const float c9[4] = {v9[0], v9[1], v9[2], 1.0f};
  const float c3[4] = {0.0f, 0.0f, mvc::kFaceValue3[s], mvc::kFaceValue3W};
  const float c7[4] = {mvc::kFaceValue7X[s] * view->scale, s == 0 ? mvc::kFaceValue7Y0 : mvc::kFaceAttrA,
                       mvc::kFaceAttrB, 0.0f};
  shader_constants_set(0, mvc::kFaceHandle9, c9, 4);
  shader_constants_set(0, mvc::kFaceHandle3, c3, 4);
  shader_constants_set(0, mvc::kFaceHandle7, c7, 4);
  shader_constants_set(0, mvc::kFaceHandle8, mvc::kFaceVector8[s], 4);
  render_set_cull_mode(mvc::kFaceCull);
  draw_triangles(view->face_buffer, mvc::kFaceStride, view->face_vertex_count);
}

}  // namespace

void model_view_draw(ModelView* view) {
  // Not below the cull depth: a depth that compares unordered is drawn.
  if (view->transform.m[3][2] < mvc::kNearCullDepth) return;
  if (view->visible == 0) return;
  // Both early returns come before the locks, so a skipped view leaves no buffer locked.
  void* edge_out = vertex_buffer_lock(view->edge_buffer, 0, 0);
  void* face_out = vertex_buffer_lock(view->face_buffer, 0, 0);
  view->face_vertex_count = 0;

  // Flipped on a copy; changing the stored transform would reverse the depth again at every draw.
  Mat44 t = view->transform;
  if (view->depth_flip != 0)
    for (int r = 0; r < 3; ++r) t.m[r][2] *= mvc::kFlipFactor;
  const float tilt = view->tilt + (view->upright != 0 ? 0.0f : mvc::kTiltOffset);
  const Vec4 x_axis{1.0f, 0.0f, 0.0f, 0.0f}, y_axis{0.0f, 1.0f, 0.0f, 0.0f};
  Mat44 rx, ry, s, m;
  rotation_from_axis_angle(&rx, &x_axis, tilt);
  rotation_from_axis_angle(&ry, &y_axis, view->upright != 0 ? view->spin_angle : -view->spin_angle);
  mat44_identity(&s);
  s.m[0][0] = s.m[1][1] = s.m[2][2] = view->scale;
  // Scale, spin, tilt, then placement: the spin turns about the model's own y axis, which the tilt
  // then leans over. Swapping the rotations would spin the model about an untilted axis.
  matrix_multiply(&m, &s, &ry);
  matrix_multiply(&m, &m, &rx);
  matrix_multiply(&m, &m, &t);

  // The camera the frame's drawing uses now.
  const Mat44 c = camera_world_matrix;
  shader_constant1_set(c.m[3]);
  shader_constant2_set(c.m[2]);
  render_set_viewport_transform(1);
  // A buffer whose lock failed builds and draws nothing of its kind.
  const int32_t edge_count = model_view_build_mesh(view, &m, c.m[2], face_out, edge_out);
  // Both buffers must be unlocked before the passes draw from them.
  if (edge_out != nullptr) vertex_buffer_unlock(view->edge_buffer);
  if (face_out != nullptr) vertex_buffer_unlock(view->face_buffer);

  // The first edge pass runs before the faces write depth, so it also lays down edges the faces
  // then blend over. The second is tested against that depth and adds only the edges not hidden
  // behind faces.
  edge_pass(view, 0, edge_count);
  face_pass(view, m);
  edge_pass(view, 1, edge_count);
}

}  // namespace vantor
