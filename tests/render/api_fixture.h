#pragma once

#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/api/draws.h"
#include "render/api/render_api.h"
#include "render/api/ribbon_pools.h"
#include "render/device/target_cache.h"
#include "render/sim/sim_mesh.h"
#include "render/strips/strip_ring.h"
#include "render_fixture.h"

namespace vantor {

// A recording device, a small GPU heap with its frame ring, and empty live
// lists; whatever a test leaves alive is destroyed afterwards.
class ApiTest : public RenderTest {
 protected:
  ApiTest() {
    render_device_setup_reset();
    frame_state_reset();
    render_resources_released = 0;
    saved_ = gpu_heap();
    gpu_heap() = GpuHeap{};
    gpu_heap().config = {0x400000, 0x1000000, 0, 0};
    EXPECT_TRUE(gpu_heap_init());
    EXPECT_TRUE(gpu_frame_ring_init());
  }
  ~ApiTest() override { destroy_live_objects(); }

  void destroy_live_objects() {
    if (torn_down_) return;
    torn_down_ = true;
    render_set_targets(0, nullptr, nullptr);
    // The holders of buffers made by the render set-up give theirs back
    // first, so none keeps a buffer destroyed below.
    ribbon_pools_clear();
    strip_ring_release();
    shared_quad_index_buffer_release();
    // A scene built by an earlier test keeps the job mesh's rings.
    sim_mesh_release_buffers(&sim_job_mesh);
    // A copy of each pointer: destroy nulls the variable it is given.
    while (!live_vertex_buffers().empty()) {
      VertexBuffer* b = live_vertex_buffers().front();
      vertex_buffer_destroy(&b);
    }
    while (!live_index_buffers().empty()) {
      IndexBuffer* b = live_index_buffers().front();
      index_buffer_destroy(&b);
    }
    while (!live_colour_surfaces().empty()) {
      ColourSurface* s = live_colour_surfaces().front();
      colour_surface_destroy(&s);
    }
    while (!live_depth_surfaces().empty()) {
      DepthSurface* s = live_depth_surfaces().front();
      depth_surface_destroy(&s);
    }
    while (!live_textures().empty()) {
      Texture* t = live_textures().front();
      t->ref_count = 1;
      texture_release(&t);
    }
    render_device_setup_reset();
    gpu_frame_ring_release();
    gpu_heap_shutdown(gpu_heap());
    gpu_heap() = saved_;
  }
  GpuHeap saved_;
  bool torn_down_ = false;
};

}  // namespace vantor
