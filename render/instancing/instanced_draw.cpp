#include "render/instancing/instanced_draw.h"

#include <algorithm>

#include "kiln/gfx/gfx.h"
#include "render/api/scene_view.h"
#include "render/api/state_cache.h"
#include "render/api/view_constants.h"
#include "render/camera/game_camera.h"
#include "render/instancing/constants.h"
#include "render/instancing/instance_sets.h"
#include "render/instancing/instanced_mesh.h"
#include "render/instancing/line_walk.h"
#include "render/play/play_source.h"
#include "render/device/shader_object.h"

namespace vantor {
namespace ic = instancing_constants;

std::vector<InstanceSet*> instance_set_draw_list;

namespace {

const InstancedRenderParams* render_params() {
  const DataHandle* h = render_play_source().instanced_params_handle();
  return h ? static_cast<const InstancedRenderParams*>(data_handle_resolve(*h)) : nullptr;
}

// Where an address within the batch's block lies in this process's memory:
// past the host address the fill kept with the block (blocks never move),
// else looked up.
const uint8_t* batch_pointer(const InstanceBatch* b, uint32_t address) {
  if (b->host != nullptr && b->block != 0 && b->host_block == b->block) return b->host + (address - b->block);
  return kiln::gfx::gpu_pointer(address);
}

// The matrices, then the batch's vectors of the pass, from the current half.
bool upload_instances(const InstanceBatch* b, uint32_t vectors) {
  const uint32_t n = b->count;
  if (n == 0 || b->block == 0) return false;
  kiln::gfx::d3d_set_vertex_shader_constants(
      ic::kMatrixRegister, reinterpret_cast<const float*>(batch_pointer(b, instance_batch_matrix_slot(b))), 4 * n);
  kiln::gfx::d3d_set_vertex_shader_constants(
      ic::kVectorRegister, reinterpret_cast<const float*>(batch_pointer(b, vectors)), (n + 3) & ~3u);
  return true;
}

void bind(int program) { shader_object_bind(&built_in_shader_objects()[program], 1, 1, 1); }

}  // namespace

void instanced_edge_pass_begin(int pass) {
  bind(ic::kEdgeProgram);
  render_set_cull_mode(int32_t(ic::kEdgeCull));
  render_set_depth_mode(int32_t(pass == 0 ? ic::kEdgeDepthFirst : ic::kEdgeDepthRepeat));
  render_set_blend_mode(0, int32_t(pass == 0 ? ic::kEdgeBlendFirst : ic::kEdgeBlendRepeat), nullptr);
  const InstancedRenderParams* p = render_params();
  const float* fade = p ? p->edge_fade : ic::kEdgeFadeDefault;
  const float v[4] = {fade[0], fade[1], fade[2], fade[3]};
  shader_constants_set(0, ic::kFadeHandle, v, 4);
  const float* s = pass == 0 ? ic::kEdgeSurfaceFirst : ic::kEdgeSurfaceRepeat;
  const float surface[4] = {s[0], s[1], 0.0f, 0.0f};
  shader_constants_set(1, ic::kSurfaceHandle, surface, 4);
}

void instanced_face_pass_begin() {
  const InstancedRenderParams* p = render_params();
  bind(ic::kFaceProgram);
  render_set_cull_mode(int32_t(ic::kFaceCull));
  render_set_depth_mode(int32_t(ic::kFaceDepth));
  // The light's colour is the scene view's; a record that does not resolve
  // gives the neutral strength.
  const float* colour = scene_view()->colour;
  const float light[4] = {colour[0], colour[1], colour[2], p ? p->values[3] : ic::kFaceLightDefault[3]};
  shader_constants_set(0, ic::kLightHandle, light, 4);
}

namespace {

// The mesh the batch kept at its appends while the meshes it was found
// among still stand, else the lookup of its part.
const InstancedMesh* batch_mesh(const InstanceBatch* b) {
  if (b->mesh != nullptr && b->mesh_generation == instanced_mesh_generation) return b->mesh;
  return instanced_mesh_lookup(&b->part_key);
}

// A batch as it resolves at the start of the frame's passes: its mesh and,
// when it draws edges, where its matrices and edge vectors lie. Nothing the
// passes do changes what it resolves to, so the face pass and the repeated
// edge pass take the first pass's.
struct BatchDraw {
  const InstanceBatch* batch = nullptr;
  const InstancedMesh* mesh = nullptr;
  const float* matrices = nullptr;  // null (with vectors) when no edges are drawn
  const float* vectors = nullptr;
  uint32_t matrix_regs = 0;
  uint32_t vector_regs = 0;
  uint32_t vertex_total = 0;
  bool edges = false;
};

// Asked in the order the draw of one batch asks: the mesh (a lookup may
// enter it), its buffers, then the batch's instances.
BatchDraw batch_draw_resolve(const InstanceBatch* b) {
  BatchDraw d;
  d.batch = b;
  d.mesh = batch_mesh(b);
  if (d.mesh->edge_vertices == nullptr || d.mesh->edge_indices == nullptr) return d;
  const uint32_t n = b->count;
  if (n == 0 || b->block == 0) return d;
  d.matrices = reinterpret_cast<const float*>(batch_pointer(b, instance_batch_matrix_slot(b)));
  d.vectors = reinterpret_cast<const float*>(batch_pointer(b, instance_batch_edge_slot(b)));
  d.matrix_regs = 4 * n;
  d.vector_regs = (n + 3) & ~3u;
  d.vertex_total = b->edge_vertex_total;
  d.edges = true;
  return d;
}

// The matrices, the edge vectors, then the mesh's quads.
void batch_draw_edges(const BatchDraw& d) {
  if (!d.edges) return;
  kiln::gfx::d3d_set_vertex_shader_constants(ic::kMatrixRegister, d.matrices, d.matrix_regs);
  kiln::gfx::d3d_set_vertex_shader_constants(ic::kVectorRegister, d.vectors, d.vector_regs);
  instanced_mesh_draw_edges(d.mesh, d.vertex_total);
}

void batch_draw_faces(const BatchDraw& d) {
  if (d.mesh->face_vertices == nullptr || d.mesh->face_indices == nullptr) return;
  if (!upload_instances(d.batch, instance_batch_face_slot(d.batch))) return;
  instanced_mesh_draw_faces(d.mesh, d.batch->face_vertex_total);
}

// A draw's matrices and edge vectors, fetched ahead of their upload. Hints
// only. In line at the start: a function of prefetches alone counts as
// pure to the compiler, which drops its call.
[[gnu::always_inline]] inline void batch_draw_ahead(const BatchDraw& d) {
  if (!d.edges || d.matrices == nullptr || d.vectors == nullptr) return;
  const auto ahead = [](const uint8_t* at) __attribute__((always_inline)) { __builtin_prefetch(at); };
  lines_each(reinterpret_cast<const uint8_t*>(d.matrices), size_t(d.matrix_regs) * 16, ahead);
  lines_each(reinterpret_cast<const uint8_t*>(d.vectors), size_t(d.vector_regs) * 16, ahead);
}

// The set's blend mode and, when its pair differs from the last one
// uploaded, its face fade.
void set_face_state(const InstanceSet* set, float* cached_x, float* cached_y) {
  render_set_blend_mode(0, int32_t(set->mode), nullptr);
  float a = ic::kFacePairDefault[0], b = ic::kFacePairDefault[1];
  if (set->last_tag != nullptr) {
    const DataHandle* h = render_play_source().instance_tag_params_handle(set->last_tag);
    if (const auto* t = h ? static_cast<const InstanceTagParams*>(data_handle_resolve(*h)) : nullptr) {
      a = t->values[1];
      b = t->values[2];
    }
  }
  // A NaN always differs.
  if (!(a == *cached_x) || !(b == *cached_y)) {
    const InstancedRenderParams* p = render_params();
    const float* tail = p ? p->face_fade_tail : ic::kFaceFadeTailDefault;
    const float v[4] = {a, b, tail[0], tail[1]};
    shader_constants_set(0, ic::kFadeHandle, v, 4);
    *cached_x = a;
    *cached_y = b;
  }
}

// The frame's batches, batch by batch in the draw list's order, and per
// set of the list the end of its batches.
std::vector<BatchDraw> frame_batch_draws;
std::vector<uint32_t> frame_set_draws_end;

}  // namespace

void instance_batch_draw_edges(const InstanceBatch* b) { batch_draw_edges(batch_draw_resolve(b)); }

void instance_batch_draw_faces(const InstanceBatch* b) {
  BatchDraw d;
  d.batch = b;
  d.mesh = batch_mesh(b);
  batch_draw_faces(d);
}

void instance_set_draw_faces(const InstanceSet* set, float* cached_x, float* cached_y) {
  if (set->batches_in_use == 0) return;
  set_face_state(set, cached_x, cached_y);
  for (uint32_t i = 0; i < set->batches_in_use && i < set->batches.size(); ++i)
    instance_batch_draw_faces(set->batches[i]);
}

void instanced_draw_frame() {
  camera_update(0, 1);
  // Only a set of the frame's list can have a batch in use; by key, as the
  // map of sets orders them.
  instance_set_draw_list.clear();
  for (InstanceSet* set : instance_sets_in_frame())
    if (set->batches_in_use != 0) instance_set_draw_list.push_back(set);
  std::sort(instance_set_draw_list.begin(), instance_set_draw_list.end(),
            [](const InstanceSet* a, const InstanceSet* b) { return a->key < b->key; });
  // Each batch resolves once; the first pass reads its instances for the
  // first time since the fill wrote them: the next batch's are asked for
  // while one uploads.
  std::vector<BatchDraw>& draws = frame_batch_draws;
  draws.clear();
  frame_set_draws_end.clear();
  instanced_edge_pass_begin(0);
  for (const InstanceSet* set : instance_set_draw_list) {
    for (uint32_t i = 0; i < set->batches_in_use && i < set->batches.size(); ++i) {
      draws.push_back(batch_draw_resolve(set->batches[i]));
      batch_draw_ahead(draws.back());
      if (draws.size() > 1) batch_draw_edges(draws[draws.size() - 2]);
    }
    frame_set_draws_end.push_back(uint32_t(draws.size()));
  }
  if (!draws.empty()) batch_draw_edges(draws.back());
  instanced_face_pass_begin();
  float cached_x = ic::kFaceCacheSentinel, cached_y = ic::kFaceCacheSentinel;
  uint32_t begin = 0;
  for (size_t k = 0; k < instance_set_draw_list.size(); ++k) {
    const uint32_t end = frame_set_draws_end[k];
    set_face_state(instance_set_draw_list[k], &cached_x, &cached_y);
    for (uint32_t j = begin; j < end; ++j) batch_draw_faces(draws[j]);
    begin = end;
  }
  instanced_edge_pass_begin(1);
  begin = 0;
  for (size_t k = 0; k < instance_set_draw_list.size(); ++k) {
    const uint32_t end = frame_set_draws_end[k];
    if (instance_set_draw_list[k]->repeat_edges != 0)
      for (uint32_t j = begin; j < end; ++j) batch_draw_edges(draws[j]);
    begin = end;
  }
}

}  // namespace vantor
