// A recording device for the entity tests' draws: the null graphics
// backend, a GPU heap and ring, and primitive batch 0 open for appends.
#pragma once

#include <gtest/gtest.h>

#include "kiln/gfx/gfx.h"
#include "kiln/gfx/null_backend.h"
#include "render/api/device_setup.h"
#include "render/api/frame.h"
#include "render/api/state_cache.h"
#include "render/batches/primitive_batches.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/device/shader_constants.h"

namespace vantor::test {

// A recording device with batch 0 open for the test's appends.
class BatchDevice {
 public:
  BatchDevice() {
    render_device_caches_reset();
    shader_constants_reset();
    render_device_setup_reset();
    frame_state_reset();
    saved_ = gpu_heap();
    gpu_heap() = GpuHeap{};
    gpu_heap().config = {0x400000, 0x1000000, 0, 0};
    EXPECT_TRUE(gpu_heap_init());
    EXPECT_TRUE(gpu_frame_ring_init());
    primitive_batches_reset();
    primitive_batches_setup();
    batch_frame_begin();
    batch_open_next_buffer(&primitive_batches[0]);
  }
  ~BatchDevice() {
    primitive_batches_reset();
    render_device_setup_reset();
    gpu_frame_ring_release();
    gpu_heap_shutdown(gpu_heap());
    gpu_heap() = saved_;
    render_device_caches_reset();
  }
  // Vertices of batch 0 so far (four a segment).
  static int32_t vertices() { return primitive_batches[0].current_count; }
  static const PrimitiveVertex* vertex(int32_t i) {
    return reinterpret_cast<const PrimitiveVertex*>(primitive_batches[0].write_base) + i;
  }

 private:
  kiln::gfx::ScopedNullBackend gfx_;
  GpuHeap saved_;
};

}  // namespace vantor::test
