// The recording device the render benchmarks draw on: the GPU heap, the
// device set-up, the built-in shaders and, when asked, the primitive
// batches; torn down in reverse. A benchmark's own releases go in a derived
// destructor, which runs before this one.
#pragma once

#include <cstdint>

#include "kiln/gfx/null_backend.h"
#include "render/batches/primitive_batches.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/api/render_api.h"
#include "render/device/render_init.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"

namespace vantor::bench {

// The device set-up over a fresh GPU heap with this much write-combined
// memory; true when it took.
inline bool device_setup(uint32_t write_combined_bytes = 0x2000000) {
  render_device_caches_reset();
  render_device_setup_reset();
  gpu_heap().config = {0x400000, write_combined_bytes, 0, 0};
  return render_device_setup() == 1;
}

// The frame's targets unset and its colour and depth surfaces destroyed.
inline void frame_surfaces_release() {
  render_set_targets(0, nullptr, nullptr);
  ColourSurface* c = frame_colour_surface();
  DepthSurface* z = frame_depth_surface();
  colour_surface_destroy(&c);
  depth_surface_destroy(&z);
}

// Undoes device_setup: the set-up, the frame ring and the heap.
inline void device_release() {
  render_device_setup_reset();
  gpu_frame_ring_release();
  gpu_heap_shutdown(gpu_heap());
}

class RecordingDevice {
 public:
  explicit RecordingDevice(uint32_t write_combined_bytes = 0x2000000, bool batches = false) : batches_(batches) {
    dev_->set_recording(false);
    ok = device_setup(write_combined_bytes);
    shader_constants_register_all();
    shader_layout_map_init();
    built_in_shader_set().create();
    if (batches_) primitive_batches_setup();
  }
  virtual ~RecordingDevice() {
    if (batches_) primitive_batches_reset();
    for (int i = 0; i < kBuiltInShaderCount; ++i) shader_object_destroy(&built_in_shader_objects()[i]);
    frame_surfaces_release();
    device_release();
  }
  RecordingDevice(const RecordingDevice&) = delete;
  RecordingDevice& operator=(const RecordingDevice&) = delete;

  bool ok = false;
  // The log of what was drawn.
  kiln::gfx::NullBackend& backend() { return *dev_; }

 private:
  kiln::gfx::ScopedNullBackend dev_;
  bool batches_;
};

}  // namespace vantor::bench
