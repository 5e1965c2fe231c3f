// Per-frame cost of the world's primitive batches on the recording device:
// the reservations of a frame filling batches 0 and 17, and the world batch
// fill plus draw with many objects drawing their outlines.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench_device.h"
#include "core/bases/shaped_kind.h"
#include "kiln/gfx/null_backend.h"
#include "render/batches/primitive_batches.h"
#include "render/batches/shape_outline.h"
#include "render/batches/shape_sets.h"
#include "render/batches/world_batches.h"
#include "render/camera/game_camera.h"
#include "render/camera/projection.h"
#include "render/device/gpu_heap.h"
#include "render/device/gpu_ring.h"
#include "render/play/play_source.h"
#include "render/play/play_source_absent.h"
#include "render/api/render_api.h"
#include "render/device/render_init.h"
#include "render/device/shader_object.h"
#include "render/shaders/built_in_shaders.h"
#include "render/device/target_cache.h"
#include "render/device/vertex_layout.h"
#include "shapes/kinds/shaped_kind_default.h"

namespace {
namespace gfx = kiln::gfx;
using namespace vantor;

// A flat field facing -z.
class Field : public ShapedKindDefault {
 public:
  Field() : ShapedKindDefault(200, 150, 4) { param_vector = Vec4{20, 15, 0, 0}; }
  // Assigns the constant normal and returns the caller's own pointer in one expression. The point
  // and the index play no part, so a lookup costs the same wherever it is made.
  Vec4* surface_normal_at(Vec4* out, const Vec4*, int32_t*) override { return &(*out = Vec4{0, 0, -1, 0}); }
  Vec4* default_point(Vec4* out, int32_t) override { return &(*out = Vec4{0, 0, 0, 1}); }
};

// n objects, each drawing a square of four segments at its own place.
class World : public AbsentRenderPlaySource {
 public:
  explicit World(int n) : placements(size_t(n)) {
    const Vec4 c[4] = {{-2, -2, 0, 1}, {2, -2, 0, 1}, {2, 2, 0, 1}, {-2, 2, 0, 1}};
    const Vec4 white{1, 1, 1, 1};
    shape_set_parts_resize(&set, 1, 1);
    // The remainder closes the outline: the segments run 0 to 1, 1 to 2, 2 to 3 and 3 back to 0.
    for (int i = 0; i < 4; ++i) shape_set_part_append_segment(&set.parts[0], &c[i], &c[(i + 1) % 4], &white);
    set.side_sign = 1.0f;
    // The model points at a member of this same object, so a copied World would still refer to the
    // first one's set.
    model.shape_set = &set;
    for (size_t i = 0; i < placements.size(); ++i) {
      mat44_identity(&placements[i]);
      // Rows of 40 objects, 8 units apart: object 41 has column 1 and row 1, so it stands at x =
      // -152, y = -112. The cast to int comes before the subtraction because the index is unsigned
      // and would wrap instead of going below zero.
      placements[i].m[3][0] = float(int(i % 40) * 8 - 160);
      placements[i].m[3][1] = float(int(i / 40) * 8 - 120);
    }
  }
  // Gives back the part array that the constructor's resize made. The set itself is a member and
  // still exists while this body runs.
  ~World() override { shape_set_parts_free(set.parts, set.part_count); }
  void world_objects_submit() override {
    const Vec4 tint{1, 1, 1, 1};
    for (const Mat44& m : placements) line_part_submit(&m, &model, &tint, 0);
  }
  std::vector<Mat44> placements;
  ShapeSet set;
  ModelRecord model;
};

// With the batches.
class Device : public bench::RecordingDevice {
 public:
  Device() : RecordingDevice(0x2000000, true) {}
};

void BM_BatchReservations(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  PrimitiveBatch& outlines = primitive_batches[0];
  PrimitiveBatch& wide = primitive_batches[17];
  int64_t quads = 0;
  for (auto _ : st) {
    gpu_frame_begin();
    batch_frame_begin();
    batch_open_next_buffer(&outlines);
    batch_open_next_buffer(&wide);
    // A null reservation ends the loop, so the pass runs until the batch gives no more room, and
    // the count shows how many quads a frame takes.
    while (PrimitiveVertex* v = batch_reserve(&outlines, 4)) {
      for (int i = 0; i < 4; ++i) v[i] = PrimitiveVertex{float(i), 0, 0, 1, 1, 1, 1, 1};
      ++quads;
    }
    // Four vertices of 44 bytes make 176 bytes, which is exactly the 44 floats written below.
    while (auto* v = static_cast<float*>(batch_reserve_44(&wide, 4))) {
      for (int i = 0; i < 44; ++i) v[i] = 1.0f;
      ++quads;
    }
    batch_close_buffer(&wide);
    batch_close_buffer(&outlines);
    gpu_frame_end();
  }
  // The count adds up over all iterations, so it is divided by them: 3000 quads in 10 iterations
  // give 300 a frame.
  st.counters["quads/frame"] = benchmark::Counter(double(quads) / double(st.iterations()));
}
BENCHMARK(BM_BatchReservations)->Unit(benchmark::kMicrosecond);

void BM_WorldFillAndDraw(benchmark::State& st) {
  Device device;
  if (!device.ok) return st.SkipWithError("device set-up failed");
  Field field;
  World world(int(st.range(0)));
  play_field_shape = &field;
  // The globals hold plain pointers to the two locals above, which therefore have to outlive the
  // loop.
  render_play_source_set(&world);
  for (auto _ : st) {
    gpu_frame_begin();
    frame_begin();
    world_batches_fill();
    world_batches_draw();
    frame_end_present();
    gpu_frame_end();
  }
  st.counters["objects"] = double(st.range(0));
  // Both pointers are cleared before the locals go out of scope; otherwise a later benchmark in
  // the same process could reach a destroyed world or field.
  render_play_source_set(nullptr);
  play_field_shape = nullptr;
}
BENCHMARK(BM_WorldFillAndDraw)->Arg(16)->Arg(192)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
