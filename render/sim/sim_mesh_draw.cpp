/*
 * Turns a mesh's finished vertex buffers into draw calls. sim_mesh_draw rejects a mesh that cannot
 * be drawn, selects the view, picks the buffers at ready_index and resolves the resource block
 * once. That one pointer then decides shader, constants and vertex stride in both passes, so the
 * two cannot disagree within a draw. The mesh itself is only read here.
 */
#include "render/sim/sim_mesh_draw.h"

#include <cstring>

#include "data/formats/data_arena.h"
#include "render/api/draws.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/device/shader_object.h"
#include "render/loader/resource_loader.h"
#include "render/play/play_source.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_mesh.h"

namespace vantor {

namespace sc = sim_constants;

// These are references to the shared pointers, not copies, so a texture assigned there later is
// the one bound here.
Texture*& sim_link_texture = shared_texture_3;
Texture*& sim_node_texture = shared_texture_2;

namespace {

// The game data block behind the definition's resource record, or null.
const uint8_t* resource_block(const SimMesh* m) {
  // Reads the definition without a check; sim_mesh_draw has already returned for a mesh that has
  // none.
  const SimResourceRecord* r = m->definition->resource;
  return r ? static_cast<const uint8_t*>(data_handle_resolve(r->handle)) : nullptr;
}

// Four floats of the block at the byte offsets.
void block_vector(float out[4], const uint8_t* block, const int (&offsets)[4]) {
  // The four floats need not be adjacent in the block, and memcpy reads them whatever the block's
  // alignment.
  for (int i = 0; i < 4; ++i) std::memcpy(&out[i], block + offsets[i], sizeof(float));
}

void bind(int object) { shader_object_bind(&built_in_shader_objects()[object], 1, 1, 1); }

// With use_game_depth at 0, links and nodes share one default mode instead of each having its own.
int32_t depth_mode(const SimMesh* m, int32_t game_mode) {
  return m->definition->use_game_depth ? game_mode : sc::kSimDefaultDepthMode;
}

// Byte offsets, not float indices: {4, 8, 36, 48} fills v[0] from bytes 4 to 7 and v[3] from bytes
// 48 to 51. The largest offset in the four tables is 56, so a block must hold at least 60 bytes.
constexpr int kLinkVertexOffsets[4] = {4, 8, 36, 48};
constexpr int kLinkPixelOffsets[4] = {40, 44, 52, 56};
constexpr int kNodeVertexOffsets[4] = {4, 8, 12, 24};
constexpr int kNodePixelOffsets[4] = {16, 20, 28, 32};

void link_pass(const SimMesh* m, VertexBuffer* b, const uint8_t* block) {
  const int32_t vertices = m->item_count_b * sc::kVerticesPerLink;
  if (block) {
    bind(sc::kSimLinkShader64);
    render_set_cull_mode(0);
    render_set_texture(0, sim_link_texture);
    render_set_filter_mode(0, sc::kSimTextureFilter);
    render_set_blend_mode(0, sc::kSimLinkBlendMode, nullptr);
    render_set_depth_mode(depth_mode(m, sc::kSimLinkDepthMode));
    float v[4], p[4];
    block_vector(v, block, kLinkVertexOffsets);
    block_vector(p, block, kLinkPixelOffsets);
    shader_constants_set(0, sc::kSimResourceVertexHandle, v, 4);
    shader_constants_set(1, sc::kSimResourcePixelHandle, p, 4);
    draw_quads(b, int32_t(sc::kVertexSize64), vertices, 0);
    return;
  }
  // This variant samples nothing it sets itself: texture slot 0 keeps its earlier binding.
  bind(sc::kSimLinkShader48);
  render_set_cull_mode(0);
  render_set_blend_mode(0, sc::kSimLinkBlendMode, nullptr);
  render_set_depth_mode(depth_mode(m, sc::kSimLinkDepthMode));
  draw_quads(b, int32_t(sc::kVertexSize48), vertices, 0);
}

void node_pass(const SimMesh* m, VertexBuffer* a, const uint8_t* block) {
  bind(block ? sc::kSimNodeShader64 : sc::kSimNodeShader48);
  render_set_texture(0, sim_node_texture);
  render_set_filter_mode(0, sc::kSimTextureFilter);
  render_set_cull_mode(0);
  render_set_blend_mode(0, sc::kSimNodeBlendMode, nullptr);
  render_set_depth_mode(depth_mode(m, sc::kSimNodeDepthMode));
  if (block) {
    float v[4], p[4];
    block_vector(v, block, kNodeVertexOffsets);
    block_vector(p, block, kNodePixelOffsets);
    shader_constants_set(0, sc::kSimResourceVertexHandle, v, 4);
    shader_constants_set(1, sc::kSimResourcePixelHandle, p, 4);
  }
  // Rows 0 and 1 of the camera matrix are read at draw time, so the view has to be selected before
  // this pass runs.
  shader_constants_set(0, sc::kSimCameraSideHandle, camera_world_matrix.m[0], 4);
  shader_constants_set(0, sc::kSimCameraUpHandle, camera_world_matrix.m[1], 4);
  const uint32_t stride = block ? sc::kVertexSize64 : sc::kVertexSize48;
  draw_quads(a, int32_t(stride), m->quad_count_a * sc::kVerticesPerPoint, 0);
}

}  // namespace

void sim_mesh_draw(SimMesh* m) {
  // A ready_index of -1 would index before the start of the rings, so an unprimed mesh leaves
  // here.
  if (!m->definition || !m->enabled || m->elements_held || m->ring_size <= 0 || m->ready_index < 0) return;
  if (render_play_source().play_phase_is_running(0)) camera_update(0, 1);
  else view_select_world();
  // A mesh may have only one of its two rings: the other pass has nothing.
  VertexBuffer* a = m->ring_a ? m->ring_a[m->ready_index] : nullptr;
  VertexBuffer* b = m->ring_b ? m->ring_b[m->ready_index] : nullptr;
  // The layout is asked again: a stale resource gives the 48-byte variants.
  const uint8_t* block = m->layout == 1 ? resource_block(m) : nullptr;
  if (sc::kSimDrawLinks && b && m->item_count_b != 0) link_pass(m, b, block);
  if (sc::kSimDrawNodes && a && m->quad_count_a != 0) node_pass(m, a, block);
}

}  // namespace vantor
