// The recording device without its log and a small GPU heap with its frame
// ring, for the benchmarks that lock and draw buffers.
#pragma once

#include "kiln/gfx/null_backend.h"
#include "render/api/render_api.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"

namespace vantor::bench {

class BenchGpu {
 public:
  BenchGpu() {
    device_->set_recording(false);
    render_device_caches_reset();
    render_device_setup_reset();
    gpu_heap().config = {0x400000, 0x1000000, 0, 0};
    ready_ = gpu_heap_init() && gpu_frame_ring_init();
  }
  ~BenchGpu() {
    gpu_frame_ring_release();
    gpu_heap_shutdown(gpu_heap());
  }
  BenchGpu(const BenchGpu&) = delete;
  BenchGpu& operator=(const BenchGpu&) = delete;
  bool ready() const { return ready_; }

 private:
  kiln::gfx::ScopedNullBackend device_;
  bool ready_ = false;
};

}  // namespace vantor::bench
