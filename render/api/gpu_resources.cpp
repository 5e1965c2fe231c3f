/*
 * Frees the device memory behind the live surfaces, dynamic textures and dynamic buffers, and
 * later creates it again by walking the same live lists. The objects stay listed in between, so
 * pointers to them remain valid. render_resources_released pairs the two calls: a second release
 * in a row, or a restore with no release before it, does nothing.
 */
#include "render/api/gpu_resources.h"

#include "render/api/buffers.h"
#include "render/api/constants.h"
#include "render/api/textures.h"
#include "render/batches/primitive_batches.h"
#include "render/passes/render_workers.h"
#include "render/sim/sim_worker.h"
#include "render/device/target_cache.h"

namespace vantor {
namespace ac = render_api_constants;

uint8_t render_resources_released = 0;

namespace {
void (*g_entity_job_finish)() = nullptr;

// Release and restore both ask this, so the textures created again are those that were freed;
// without the dynamic flag a texture keeps its memory throughout.
bool releasable(const Texture* t) {
  TextureDesc d;
  texture_get_desc(&d, t);
  return (d.usage & ac::kUsageDynamic) != 0;
}
}  // namespace

void render_set_entity_job_finish(void (*finish)()) { g_entity_job_finish = finish; }

void render_release_gpu_resources() {
  if (render_resources_released == 1) return;
  // Open batches are closed and outstanding jobs finished before anything is freed, since work
  // still running could use the memory being released.
  primitive_batches_close();
  sim_job_join();
  if (g_entity_job_finish) g_entity_job_finish();
  render_worker_wait_idle();
  // The device must not stay bound to surfaces whose memory goes; the next
  // frame begin binds the restored ones.
  for (uint32_t slot = 0; slot < 4; ++slot) render_set_render_target(slot, nullptr);
  render_set_targets(0, nullptr, nullptr);
  // Index loops that read the list end every time: no step adds or removes.
  for (size_t i = 0; i < live_depth_surfaces().size(); ++i) depth_surface_release_device(live_depth_surfaces()[i]);
  for (size_t i = 0; i < live_colour_surfaces().size(); ++i)
    colour_surface_release_device(live_colour_surfaces()[i]);
  for (size_t i = 0; i < live_textures().size(); ++i)
    if (releasable(live_textures()[i])) texture_release_memory(live_textures()[i]);
  for (size_t i = 0; i < live_vertex_buffers().size(); ++i)
    if (live_vertex_buffers()[i]->usage & ac::kUsageDynamic) vertex_buffer_release_memory(live_vertex_buffers()[i]);
  for (size_t i = 0; i < live_index_buffers().size(); ++i)
    if (live_index_buffers()[i]->usage & ac::kUsageDynamic) index_buffer_release_memory(live_index_buffers()[i]);
  render_resources_released = 1;
}

void render_restore_gpu_resources() {
  if (render_resources_released == 0) return;
  for (size_t i = 0; i < live_depth_surfaces().size(); ++i) depth_surface_create_device(live_depth_surfaces()[i]);
  for (size_t i = 0; i < live_textures().size(); ++i)
    if (releasable(live_textures()[i])) texture_create_device(live_textures()[i]);
  for (size_t i = 0; i < live_colour_surfaces().size(); ++i)
    colour_surface_create_device(live_colour_surfaces()[i]);
  for (size_t i = 0; i < live_vertex_buffers().size(); ++i) {
    VertexBuffer* vb = live_vertex_buffers()[i];
    // A buffer that already has a resource, for instance one given memory since the release, is
    // skipped; allocating again would replace a resource it still holds.
    if ((vb->usage & ac::kUsageDynamic) && vb->resource == nullptr) vertex_buffer_alloc_memory(vb);
  }
  for (size_t i = 0; i < live_index_buffers().size(); ++i) {
    IndexBuffer* ib = live_index_buffers()[i];
    if ((ib->usage & ac::kUsageDynamic) && ib->resource == nullptr) index_buffer_alloc_memory(ib);
  }
  render_resources_released = 0;
}

}  // namespace vantor
