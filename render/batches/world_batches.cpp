#include "render/batches/world_batches.h"

#include "core/bases/shaped_kind.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/batches/batch_draw.h"
#include "render/batches/constants.h"
#include "render/batches/particles.h"
#include "render/batches/primitive_batches.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/loader/draw_commands.h"
#include "render/play/play_source.h"
#include "render/batches/queued_shapes.h"
#include "render/device/shader_object.h"
#include "render/ui_hooks/ui_draw_hooks.h"

namespace vantor {
namespace bc = batch_constants;

float pass_params[7] = {};
uint8_t pass_params_changed = 0;
float pass_constant_vector[4] = {};

namespace {

// The world's glow lines (11 and 12) are written by the objects too.
constexpr int kWorldOpen[8] = {17, 18, 0, 1, 14, 15, 11, 12};
constexpr int kWorldClose[8] = {12, 11, 15, 14, 1, 0, 18, 17};
// The glow lines' cores and caps, drawn in this order.
constexpr int kGlowBatches[6] = {7, 8, 9, 10, 11, 12};
constexpr int kCommandOpen[6] = {7, 8, 9, 10, 19, 16};
constexpr int kCommandClose[6] = {16, 19, 10, 9, 8, 7};

template <size_t N>
void open_all(const int (&batches)[N]) {
  for (int b : batches)
    if (primitive_batches[b].accepting) batch_open_next_buffer(&primitive_batches[b]);
}
template <size_t N>
void close_all(const int (&batches)[N]) {
  for (int b : batches)
    if (primitive_batches[b].accepting) batch_close_buffer(&primitive_batches[b]);
}

void bind(int shader) { shader_object_bind(&built_in_shader_objects()[shader], 1, 1, 1); }

void vertex_constant(int32_t handle, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  shader_constants_set(0, handle, v, 4);
}
void pixel_constant(int32_t handle, float x, float y, float z, float w) {
  const float v[4] = {x, y, z, w};
  shader_constants_set(1, handle, v, 4);
}

// A float of the record, or its cached copy when the record does not resolve.
float record_float(float WorldPassParams::*field, int cached) {
  const WorldPassParams* r = world_pass_params_resolve();
  return r != nullptr ? r->*field : pass_params[cached];
}
float record_float(float (WorldPassParams::*pair)[2], int index, int cached) {
  const WorldPassParams* r = world_pass_params_resolve();
  return r != nullptr ? (r->*pair)[index] : pass_params[cached];
}

// The flat block: batch 0 under shader 32, batch 17 under shader 33 with the
// record's pixel pair.
void flat_block(bool first) {
  PrimitiveBatch& outlines = primitive_batches[0];
  PrimitiveBatch& wide = primitive_batches[17];
  if (!wide.has_content && !outlines.has_content) return;
  render_set_depth_mode(2);
  render_set_cull_mode(0);
  render_set_blend_mode(0, 1, nullptr);
  if (outlines.has_content) {
    bind(bc::kShaderFlatQuads);
    batch_draw_quads32(&outlines);
  }
  if (wide.has_content) {
    bind(bc::kShaderWideQuads);
    if (first) {
      const float a = record_float(&WorldPassParams::wide_first, 0, 0);
      const float b = record_float(&WorldPassParams::wide_first, 1, 1);
      pixel_constant(4, a, b, 0.0f, 0.0f);
      vertex_constant(3, bc::kWorldPassI, bc::kWorldPassJ, bc::kWorldPassI, bc::kWorldPassJ);
    } else {
      vertex_constant(3, bc::kWorldPassI, bc::kWorldPassJ, bc::kWorldPassI, bc::kWorldPassJ);
      const float a = record_float(&WorldPassParams::wide_second, 0, 2);
      const float b = record_float(&WorldPassParams::wide_second, 1, 3);
      pixel_constant(4, a, b, 0.0f, 0.0f);
    }
    batch_draw_quads44(&wide);
  }
}

void lit_block() {
  PrimitiveBatch& triangles = primitive_batches[14];
  PrimitiveBatch& routed = primitive_batches[15];
  if (!triangles.has_content && !routed.has_content) return;
  bind(bc::kShaderLitTriangles);
  render_set_blend_mode(0, 3, nullptr);
  vertex_constant(7, bc::kWorldPassA, bc::kWorldPassB, 0.0f, 0.0f);
  const float w = record_float(&WorldPassParams::light_w, 4);
  const float* v = pass_constant_vector;
  vertex_constant(9, v[0], v[1], v[2], w);
  pixel_constant(6, v[0], v[1], v[2], w);
  const float z = record_float(&WorldPassParams::lit_vertex_z, 5);
  const float vw = record_float(&WorldPassParams::lit_vertex_w, 6);
  vertex_constant(3, bc::kWorldPassC, bc::kWorldPassD, z, vw);
  render_set_depth_mode(0);
  pixel_constant(4, bc::kWorldPassE, bc::kWorldPassF, bc::kWorldPassG, bc::kWorldPassH);
  shader_constants_set(1, 5, camera_world_matrix.m[3], 4);
  vertex_constant(7, 0.0f, 0.0f, 0.0f, 0.0f);
  render_set_cull_mode(1);
  batch_draw_triangles64(&triangles);
  if (routed.has_content) {
    render_set_blend_mode(0, 2, nullptr);
    render_set_depth_mode(2);
    batch_draw_triangles64(&routed);
  }
}

// The glow lines: premultiplied cores and caps that fade out, all adding
// their light by their alpha over the world, tested against its depth.
void glow_block() {
  bool any = false;
  for (int b : kGlowBatches) any = any || primitive_batches[b].has_content;
  if (!any) return;
  render_set_depth_mode(2);
  render_set_cull_mode(0);
  render_set_blend_mode(0, 1, nullptr);
  bind(bc::kShaderFlatQuads);
  for (int b : kGlowBatches)
    if (primitive_batches[b].has_content) batch_draw_quads32(&primitive_batches[b]);
}

}  // namespace

const WorldPassParams* world_pass_params_resolve() {
  const DataHandle* h = render_play_source().world_pass_params_handle();
  return h != nullptr ? static_cast<const WorldPassParams*>(data_handle_resolve(*h)) : nullptr;
}

int32_t world_batches_fill() {
  view_select_game(true);
  open_all(kWorldOpen);
  render_play_source().world_objects_submit();
  queued_shapes_submit();
  close_all(kWorldClose);
  open_all(kCommandOpen);
  batch_route_command_pass = 1;
  draw_command_batches_fill();
  batch_route_command_pass = 0;
  close_all(kCommandClose);
  return 1;
}

int32_t world_batches_draw() {
  if (pass_params_changed) {
    float WorldPassParams::*const singles[3] = {&WorldPassParams::light_w, &WorldPassParams::lit_vertex_z,
                                                &WorldPassParams::lit_vertex_w};
    for (int i = 0; i < 7; ++i) {
      const WorldPassParams* r = world_pass_params_resolve();
      if (r == nullptr) continue;
      pass_params[i] = i < 2 ? r->wide_first[i] : i < 4 ? r->wide_second[i - 2] : r->*singles[i - 4];
    }
  }
  view_select_game(true);
  render_play_source().model_instances_collect();
  flat_block(true);
  lit_block();
  flat_block(false);
  glow_block();
  return 1;
}

int32_t world_effects_stage(int32_t) {
  view_select_game(true);
  bind(bc::kShaderEffectQuads);
  const ShapedKind* field = play_field_shape;
  const bool no_depth = field != nullptr && field->definition != nullptr && field->definition->effects_depth_off != 0;
  render_set_depth_mode(no_depth ? 1 : 2);
  render_set_blend_mode(0, 2, nullptr);
  particle_system_draw();
  return 1;
}

namespace {
// The lines add their light (blend 2); the fills cover what lies under
// them by their alpha (blend 3); the caps add theirs faded by their alpha
// (blend 1), which runs from the line out to nothing.
constexpr int32_t kBlendLines = 2;
constexpr int32_t kBlendFills = 3;
constexpr int32_t kBlendCaps = 1;

// Opened in this order (batch B last, so that it takes only what is
// reserved while the scope is open) and closed the other way round.
constexpr int kScreenOpen[ScreenBatchScope::kBatches] = {bc::kScreenFillBatch, bc::kScreenCapsBatch, 2, 5,
                                                         bc::kScreenGlowCapsBatch};
// Drawn fills first, so that the bands' lines and letters lie on their
// black; each with its shader and blend.
struct ScreenDraw {
  int batch;
  int shader;
  int32_t blend;
};
constexpr ScreenDraw kScreenDraws[ScreenBatchScope::kBatches] = {
    {bc::kScreenFillBatch, bc::kShaderUiBatchA, kBlendFills}, {2, bc::kShaderUiBatchA, kBlendLines},
    {bc::kScreenCapsBatch, bc::kShaderUiBatchA, kBlendCaps},  {5, bc::kShaderUiBatchB, kBlendLines},
    {bc::kScreenGlowCapsBatch, bc::kShaderUiBatchB, kBlendCaps}};

int slot_of(int batch) {
  for (int i = 0; i < ScreenBatchScope::kBatches; ++i)
    if (kScreenOpen[i] == batch) return i;
  return 0;
}
}  // namespace

ScreenBatchScope screen_batches_open() {
  ScreenBatchScope scope;
  for (int i = 0; i < ScreenBatchScope::kBatches; ++i) {
    PrimitiveBatch* b = &primitive_batches[kScreenOpen[i]];
    // An open scope's batch stays that scope's.
    if (!b->accepting || b->write_base != nullptr) continue;
    scope.first_entry[i] = b->entries_used;
    scope.opened[i] = 1;
    batch_open_next_buffer(b);
  }
  return scope;
}

void screen_batches_close_and_draw(const ScreenBatchScope& scope) {
  for (int i = ScreenBatchScope::kBatches - 1; i >= 0; --i) {
    if (!scope.opened[i]) continue;
    PrimitiveBatch* b = &primitive_batches[kScreenOpen[i]];
    const bool had_buffer = b->write_base != nullptr;
    batch_close_buffer(b);
    // A buffer that took nothing is given back for the next open.
    if (had_buffer && b->entries[b->entries_used - 1].vertex_count == 0) b->entries_used -= 1;
  }
  for (const ScreenDraw& d : kScreenDraws) {
    const int i = slot_of(d.batch);
    PrimitiveBatch* b = &primitive_batches[d.batch];
    if (!scope.opened[i] || b->entries_used <= scope.first_entry[i]) continue;
    // Screen units, over whatever was drawn before.
    view_select_screen();
    render_set_depth_mode(1);
    render_set_cull_mode(0);
    render_set_blend_mode(0, d.blend, nullptr);
    bind(d.shader);
    batch_draw_quads32_from(b, scope.first_entry[i]);
  }
}

int32_t ui_batches_stage(int32_t) {
  const ScreenBatchScope scope = screen_batches_open();
  ui_batch_producer();
  screen_batches_close_and_draw(scope);
  return 1;
}

}  // namespace vantor
