/*
 * Draws two flat rectangles: a textured quad held in a scene view and turned to face the camera,
 * and a plain coloured quad that fades over the picture. The first takes its centre and size from
 * the scene parameters into the view, and the vertex writer reads them back from there, so the
 * parameters are copied before the vertices are written. The second keeps its state in a FadeQuad:
 * start-up clears it, its buffer is made on demand, and updates move an alpha that the draw reads.
 * A timed envelope in the same view scales a level through rise, hold and fall.
 */
#include "render/api/scene_overlay.h"

#include <cmath>
#include <cstring>

#include "platform/system/exit_table.h"
#include "render/api/buffers.h"
#include "render/api/constants.h"
#include "render/api/draws.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"
#include "render/math/render_math.h"
#include "render/play/play_source.h"
#include "render/resources/scene_params.h"

namespace vantor {

namespace rac = render_api_constants;

uint8_t scene_overlay_refresh_enabled = 0;
FadeQuad fade_quad;

void scene_overlay_vertices_write(const SceneView* view, void* at) {
  const float cx = view->overlay_centre.x, cy = view->overlay_centre.y, z = view->overlay_centre.z;
  const float w = view->overlay_size.x, h = view->overlay_size.y, f = rac::kOverlayHalfSizeFactor;
  // Both edges are the centre plus or minus w times f, each with a single rounding. With w times f
  // = 2 and cx = 5, xp is 7 and xm is -(2 - 5) = 3.
  const float xp = std::fma(w, f, cx), xm = -std::fma(w, f, -cx);
  const float yp = std::fma(h, f, cy), ym = -std::fma(h, f, -cy);
  // Two triangles sharing the diagonal from (xp, yp) to (xm, ym). Each vertex is position, texture
  // coordinates and colour; the first texture coordinate runs from 0 at xp to 1 at xm.
  const float v[6][9] = {{xp, yp, z, 0, 0, 1, 1, 1, 1}, {xp, ym, z, 0, 1, 1, 1, 1, 1},
                         {xm, ym, z, 1, 1, 1, 1, 1, 1}, {xp, yp, z, 0, 0, 1, 1, 1, 1},
                         {xm, ym, z, 1, 1, 1, 1, 1, 1}, {xm, yp, z, 0, 1, 1, 1, 1, 1}};
  // Copies 6 x 9 floats, 216 bytes, so the locked memory must hold at least that much.
  std::memcpy(at, v, sizeof v);
}

namespace {

void params_take(SceneView* view, const SceneOverlayParams* p) {
  view->overlay_centre = Vec4{p->centre[0], p->centre[1], p->centre[2], 0.0f};
  view->overlay_size = Vec4{p->width, p->height, 0.0f, 0.0f};
}

void vertices_fill(SceneView* view) {
  void* at = vertex_buffer_lock(view->overlay_buffer, 0, 0);
  if (at) scene_overlay_vertices_write(view, at);
  vertex_buffer_unlock(view->overlay_buffer);
}

}  // namespace

// Without parameters it returns before touching the view, so an earlier buffer and texture stay in
// place. The old buffer is destroyed before its pointer is overwritten; if the new one can't be
// made, the draw and the refresh both skip the quad.
void scene_overlay_build(SceneView* view) {
  const SceneOverlayParams* p = scene_overlay_params_get();
  if (!p) return;
  vertex_buffer_destroy(&view->overlay_buffer);
  view->overlay_buffer = vertex_buffer_create(rac::kOverlayBufferBytes, rac::kOverlayBufferFormat,
                                              rac::kOverlayBufferUsage);
  view->overlay_texture = resource_request(resource_loader_get(), rac::kOverlayTextureName, 0);
  params_take(view, p);
  if (view->overlay_buffer) vertices_fill(view);
}

void scene_overlay_refresh(SceneView* view) {
  if (!view->overlay_buffer) return;
  void* at = vertex_buffer_lock(view->overlay_buffer, 0, 0);
  if (at) {
    // The parameters are taken only once the lock has succeeded, so the stored centre and size
    // change together with the vertices.
    if (const SceneOverlayParams* p = scene_overlay_params_get()) params_take(view, p);
    scene_overlay_vertices_write(view, at);
  }
  vertex_buffer_unlock(view->overlay_buffer);
}

namespace {

// Turns a phase position into a gain, |sin(1 - s)|, with fixed inputs replacing s at or beyond 0
// and 1. For s = 0.5 the gain is sin(0.5), about 0.479.
float shaped(float s) {
  double c = s;
  if (s <= 0.0f) c = rac::kEnvelopeLow;
  else if (s - 1.0f >= 0.0f) c = rac::kEnvelopeHigh;
  const float arg = 1.0f - float(c);
  return std::fabs(float(std::sin(double(arg))));
}

}  // namespace

void scene_envelope_step(SceneView* view, float dt) {
  if (view->envelope_state == kSceneEnvelopeIdle) return;
  const float a = view->envelope_rise, b = view->envelope_hold, c = view->envelope_fall;
  const float t = view->envelope_time + dt;
  view->envelope_time = t;
  const float hold_end = a + b;
  const float bc = b + c;
  const float end = bc + a;
  float f;
  // The rise runs its position backwards, from 1 to 0, and the fall runs it forwards, so the gain
  // climbs in one and drops in the other. With rise 1, hold 2 and fall 1, both t = 0.5 and t = 3.5
  // give position 0.5.
  if (t <= a) f = shaped(float(double(a - t) / double(a)));
  else if (t <= hold_end) f = 1.0f;
  else if (t <= end) f = shaped(float(double((t - a) - b) / double(c)));
  else f = 0.0f;
  view->envelope_output = view->envelope_level * f;
  // The step that passes the end has already written an output of 0, which then stays, since later
  // idle steps return at the top.
  if (t > end) view->envelope_state = kSceneEnvelopeIdle;
}

void scene_camera_quad_draw(SceneView* view) {
  const SceneQuadStyle* style = scene_quad_style_get();
  if (!style || !view->overlay_buffer) return;
  shader_object_bind(&built_in_shader_objects()[rac::kOverlayShaderObject], 1, 1, 1);
  camera_update(0, 1);
  // The camera's rotation alone, undone: the quad turns with the view and
  // keeps facing it wherever the camera stands.
  Mat44 m = camera_view_matrix;
  m.m[3][0] = m.m[3][1] = m.m[3][2] = 0.0f;
  m.m[3][3] = 1.0f;
  Mat44 b, t;
  matrix_invert_rigid(&b, &m);
  matrix4_transpose(&t, &b);
  shader_constants_set(0, rac::kOverlayWorldConstant, &t.m[0][0], 16);
  const float shade = render_play_source().play_phase_is_running(0) ? 0.0f : rac::kSceneQuadShade;
  const float shade_v[4] = {shade, 0.0f, 0.0f, 0.0f};
  shader_constants_set(0, 3, shade_v, 4);
  shader_constants_set(0, 9, style->values, 4);
  render_set_texture(0, view->overlay_texture);
  render_set_filter_mode(0, rac::kOverlayFilterMode);
  render_set_depth_mode(rac::kOverlayDepthMode);
  render_set_blend_mode(0, rac::kOverlayBlendMode, nullptr);
  draw_triangles(view->overlay_buffer, rac::kOverlayVertexStride, 6);
  // Unbinds the texture so that slot 0 doesn't carry it into later draws.
  render_set_texture(0, nullptr);
}

uint32_t scene_overlay_draw_handler(uint32_t) {
  scene_camera_quad_draw(scene_view());
  return 1;
}

namespace {

float fade_clamp(float v) {
  // Written as a negated comparison so that NaN also becomes 0, along with zero and negative
  // values.
  if (!(0.0f < v)) return 0.0f;
  return rac::kFadeAlphaCeiling > v ? v : rac::kFadeAlphaCeiling;
}

void fade_quad_exit() { fade_quad_release(&fade_quad); }

}  // namespace

// Overwrites the buffer pointer without destroying the buffer, so a quad that holds one must be
// released first.
void fade_quad_init(FadeQuad* quad) { *quad = FadeQuad{}; }

void fade_quad_release(FadeQuad* quad) { vertex_buffer_destroy(&quad->buffer); }

void fade_quad_ensure_buffer(FadeQuad* quad) {
  if (quad->buffer) return;
  quad->buffer = vertex_buffer_create(rac::kFadeQuadBytes, rac::kFadeQuadUsage, rac::kFadeQuadPool);
  // Without a buffer there is nothing to fill; the quad stays undrawn.
  if (!quad->buffer) return;
  void* at = vertex_buffer_lock(quad->buffer, 0, 0);
  if (at) {
    const float lo = rac::kFadeQuadLow, hi = rac::kFadeQuadHigh, d = rac::kFadeQuadDepth, c = rac::kFadeAlphaCeiling;
    // The corners go round the rectangle in order, as a quad needs; each is four floats, the
    // 16-byte stride passed by the draw.
    const float v[4][4] = {{lo, lo, d, c}, {hi, lo, d, c}, {hi, hi, d, c}, {lo, hi, d, c}};
    std::memcpy(at, v, sizeof v);
  }
  vertex_buffer_unlock(quad->buffer);
}

void fade_quad_set_alpha(FadeQuad* quad, float a) { quad->alpha = fade_clamp(a); }
void fade_quad_set_rate(FadeQuad* quad, float r) { quad->rate = r; }
void fade_quad_set_colour(FadeQuad* quad, const float rgb[3]) { std::memcpy(quad->colour, rgb, sizeof quad->colour); }
// A negative rate fades out: alpha 0.15 at rate -2 over 0.1 s gives -0.05, which is clamped to
// exactly 0, the value the draw tests for to skip the quad.
void fade_quad_update(FadeQuad* quad, float dt) { quad->alpha = fade_clamp(std::fma(quad->rate, dt, quad->alpha)); }

void overlay_fade_draw(FadeQuad* quad, const Mat44* transform) {
  if (!quad->buffer || quad->alpha == 0.0f) return;
  shader_object_bind(&built_in_shader_objects()[rac::kFadeShaderObject], 1, 1, 1);
  render_set_blend_mode(0, rac::kFadeBlendMode, nullptr);
  render_set_cull_mode(0);
  render_set_depth_mode(1);
  const float colour[4] = {quad->colour[0], quad->colour[1], quad->colour[2], quad->alpha};
  shader_constants_set(0, rac::kFadeColourConstant, colour, 4);
  Mat44 t;
  matrix4_transpose(&t, transform);
  shader_constants_set(0, rac::kFadeTransformConstant, &t.m[0][0], 16);
  draw_quads(quad->buffer, 16, 4, 0);
}

void fade_quad_start() {
  fade_quad_init(&fade_quad);
  exit_thunk_register(&fade_quad_exit, "fade_quad");
}

}  // namespace vantor
