// The kill effects' costs per frame: one particle frame of the title's store
// (4,096 sparks: the frame's spawns, the update on the two workers and the
// streak quads written into the vertex runs), and one shatter update of a
// full pool of 1,024 fragments with their draw records.
#include <benchmark/benchmark.h>

#include "bench/bench_gpu.h"
#include "core/bases/object_definition.h"
#include "platform/maths/random.h"
#include "render/api/frame_step.h"
#include "render/batches/constants.h"
#include "render/batches/effect_requests.h"
#include "render/batches/particles.h"
#include "render/camera/projection.h"
#include "render/loader/resource_constants.h"
#include "render/play/shatter.h"

namespace {
using namespace vantor;

void BM_ParticleFrame(benchmark::State& state) {
  bench::BenchGpu gpu;
  if (!gpu.ready()) {
    state.SkipWithError("no GPU memory");
    return;
  }
  step_length = 1.0f / 60.0f;
  camera_block.free_camera_matrix.m[2][2] = 1.0f;
  particle_threads_enabled = 1;
  particle_prime_pending = 0;
  if (!particle_system_create(batch_constants::kParticleMaxCount)) {
    state.SkipWithError("no particle system");
    return;
  }
  mt19937_seed(&game_random(), 5);
  const Vec4 at{0.0f, 0.0f, 0.0f, 1.0f}, colour{1.0f, 0.8f, 0.2f, 1.0f};
  auto spawn = [&](int n) {
    for (int i = 0; i < n; ++i) {
      Vec4 v;
      random_vector_in_sphere(&v, &game_random(), 80.0f);
      v.w = 0.0f;
      effect_request_post(&at, &v, &colour);
    }
  };
  // A full store first; each frame then replaces what died.
  spawn(batch_constants::kParticleMaxCount);
  for (auto _ : state) {
    gpu_frame_begin();
    spawn(96);
    particle_frame_sync();
    particle_frame_begin(1.0f / 60.0f);
    particle_frame_sync();
    gpu_frame_end();
  }
  state.SetItemsProcessed(state.iterations() * particle_system->capacity);
  particle_system_shutdown();
  effect_request_queue.clear();
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ShatterUpdateOfAFullPool(benchmark::State& state) {
  ShatterPool* saved = shatter_pool;
  shatter_pool = shatter_pool_create(resource_constants::kShatterPoolSize);
  step_length = 1.0f / 60.0f;
  mt19937_seed(&game_random(), 9);
  DefinitionPart part;
  part.triangle_count = 2;
  const ShatterShape shape{&part, 0, {}};
  Mat44 m;
  mat44_identity(&m);
  const Vec4 v{10.0f, 5.0f, 0.0f, 0.0f}, colour{1.0f, 1.0f, 1.0f, 1.0f};
  const float scale[3] = {1.0f, 1.0f, 1.0f};
  // Lives long enough that the pool stays full.
  for (uint32_t i = 0; i < resource_constants::kShatterPoolSize; ++i)
    shatter_spawn_shape(&shape, &m, &v, scale, &colour, &colour, -1.0f, 1.0e9f);
  for (auto _ : state) {
    shatter_update_frame();
    shatter_draw_list.clear();
  }
  state.SetItemsProcessed(state.iterations() * shatter_pool->count);
  delete[] shatter_pool->fragments;
  delete shatter_pool;
  shatter_pool = saved;
}
BENCHMARK(BM_ShatterUpdateOfAFullPool)->Unit(benchmark::kMicrosecond);

}  // namespace
