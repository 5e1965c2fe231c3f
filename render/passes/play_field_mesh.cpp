/*
 * Steps the mesh's fade once a call, then draws faces, links and anchors in that order from the
 * buffers the last launch picked. Style values come from the mesh's colour blocks and go up as
 * shader constants ahead of each draw, and each draw sets its own shader object, cull, blend and
 * depth state. The fade level lives in ribbon_width_scale and carries over from call to call.
 */
#include "render/passes/play_field_mesh.h"

#include <cmath>

#include "core/bases/shaped_kind.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/passes/constants.h"
#include "render/passes/falloff_slots.h"
#include "render/passes/field_blocks.h"
#include "render/passes/mesh_geometry_pass.h"
#include "render/passes/render_pass_setup.h"
#include "render/passes/render_workers.h"
#include "render/play/play_source.h"
#include "render/sim/sim_mesh_draw.h"
#include "render/sim/sim_worker.h"

namespace vantor {

namespace wc = worker_constants;

float field_style_colour[4] = {};

namespace {

void bind(int object) { shader_object_bind(&built_in_shader_objects()[object], 1, 1, 1); }

void upload(int32_t stage, int32_t handle, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  shader_constants_set(stage, handle, v, 4);
}

// A point of the camera's frame in the world: x row 0 + y row 1 + z row 2
// + row 3.
void camera_point(const float* p, float out[3]) {
  // Row 3 is added whole, so p = (0, 0, 0) gives the camera's own position.
  const Mat44& m = camera_world_matrix;
  for (int c = 0; c < 3; ++c) out[c] = p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + m.m[3][c];
}

void draw_faces(const MeshColourBlockA* a, const KindDefinition* def, float fade) {
  bind(wc::kFaceShaderObject);
  // A two-sided kind shows the faces from both sides.
  render_set_cull_mode(def && def->double_sided ? 0 : 1);
  render_set_blend_mode(0, wc::kFaceBlendMode, nullptr);
  render_set_depth_mode(wc::kFaceDepthMode);
  const float* eye = camera_world_matrix.m[3];
  upload(1, 4, a->alpha_base, a->alpha_view, a->specular_power, a->specular);
  upload(1, 5, eye[0], eye[1], eye[2], a->specular_alpha);
  // The fade travels in the fourth component; the link and anchor draws are not passed it.
  upload(1, 6, a->light_colour[0], a->light_colour[1], a->light_colour[2], fade);
  upload(0, 9, a->rim_colour[0], a->rim_colour[1], a->rim_colour[2], a->rim_power);
  upload(0, 3, 0.0f, 0.0f, a->rim_colour_scale, a->rim_alpha_scale);
  float light0[3], light1[3];
  // The light positions are in the camera's frame, so both lights move and turn with it.
  camera_point(a->light_position0, light0);
  camera_point(a->light_position1, light1);
  upload(0, 7, light0[0], light0[1], light0[2], a->light_power);
  upload(0, 8, light1[0], light1[1], light1[2], a->light_scale);
  upload(0, 11, a->back_colour[0], a->back_colour[1], a->back_colour[2], a->back_alpha);
  // Four vertices a face: 3 faces draw 12.
  draw_quads(face_draw_buffer, wc::kMeshVertexBytes, 4 * mesh_face_count, 0);
}

void draw_links(const MeshColourBlockB* b, float c) {
  bind(wc::kLinkShaderObject);
  render_set_cull_mode(0);
  render_set_blend_mode(0, wc::kGlowBlendMode, nullptr);
  render_set_depth_mode(wc::kGlowDepthMode);
  upload(0, 4, b->line_rim, b->line_brightness, 0.0f, 0.0f);
  // The fade's start is shifted by c, its length is not: a start of 50 with c at 20 goes up as 30.
  upload(0, 3, 0.0f, 0.0f, b->fade_start - c, b->fade_length);
  draw_quads(link_draw_buffer, wc::kMeshVertexBytes, 4 * mesh_link_count, 0);
}

void draw_anchors(const NodeStyle* n, float c) {
  bind(wc::kAnchorShaderObject);
  render_set_texture(0, sim_node_texture);
  render_set_filter_mode(0, wc::kAnchorFilterMode);
  render_set_cull_mode(0);
  render_set_blend_mode(0, wc::kGlowBlendMode, nullptr);
  render_set_depth_mode(wc::kGlowDepthMode);
  upload(0, 4, n->rim_power, n->rim_scale, n->heat_size, n->node_brightness_spread);
  upload(0, 3, 0.0f, 0.0f, n->fade_start - c, n->fade_length);
  const float* side = camera_world_matrix.m[0];
  const float* up = camera_world_matrix.m[1];
  const float s = wc::kAnchorSideScale;
  upload(0, 5, side[0] * s, side[1] * s, side[2] * s, wc::kAnchorSideWord);
  upload(0, 6, up[0], up[1], up[2], 0.0f);
  draw_quads(anchor_draw_buffer, wc::kMeshVertexBytes, 4 * mesh_anchor_count, 0);
}

}  // namespace

uint32_t play_field_mesh_draw(uint32_t) {
  const bool running = render_play_source().play_phase_is_running(1) != 0;
  if (!sim_mode_update_enable) {
    if (field_falloff_flag) {
      // The falloff flag is used up here, and the return below comes before the fade step, so the
      // fade stays where it was.
      sim_mode_update_enable = 1;
      field_falloff_flag = 0;
    }
    return 0;
  }
  float s = ribbon_width_scale.load(std::memory_order_relaxed);
  // Each call covers a fixed share of the way left to 1 or 0: at a rate of 0.1, say, 0 would go to
  // 0.1, then 0.19. The step counts calls, not elapsed time.
  s = std::fma((running ? 1.0f : 0.0f) - s, wc::kMeshFadeRate, s);
  ribbon_width_scale.store(s, std::memory_order_relaxed);
  // The kind's definition: the one the field was made from.
  const KindDefinition* def = play_field_shape ? play_field_shape->definition : nullptr;
  const float c = camera_pass_word;
  if (def) upload(0, 3, def->mesh_fade[0] - c, def->mesh_fade[1], def->mesh_fade[2] - c, def->mesh_fade[3]);
  const MeshColourBlockA* a = mesh_colour_block_a();
  const MeshColourBlockB* b = mesh_colour_block_b();
  const NodeStyle* n = mesh_node_style_block();
  // The fade has already moved by now: a missing block holds back the drawing, not the fade.
  if (!a || !b || !n) return 0;
  // Done before the fade test, so field_style_colour follows the block even while nothing is
  // drawn.
  const float style[4] = {a->rim_colour[0], a->rim_colour[1], a->rim_colour[2], a->rim_power};
  shader_constants_set(0, 9, style, 4);
  for (int i = 0; i < 4; ++i) field_style_colour[i] = style[i];
  // The negated test also keeps a NaN fade from drawing.
  if (!(s > wc::kMeshDrawThreshold)) return 1;
  camera_update(0, 1);
  // A launch leaves a draw buffer null when its pair has no entry, as for a mesh without links.
  if (face_draw_buffer) draw_faces(a, def, s);
  if (link_draw_buffer) draw_links(b, c);
  if (anchor_draw_buffer) draw_anchors(n, c);
  // draw_faces can leave culling on, and without links or anchors nothing after it turns it off.
  render_set_cull_mode(0);
  return 1;
}

}  // namespace vantor
