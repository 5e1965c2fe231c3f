// The scene's default set of animated meshes: one frame's update of the
// job mesh built from it, inline, with its sprite and ribbon vertices
// written into the locked pair (cost per frame).
#include <benchmark/benchmark.h>

#include "bench/bench_gpu.h"
#include "render/api/scene_meshes.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_mesh.h"
#include "render/sim/sim_worker.h"

namespace {
using namespace vantor;

void BM_DefaultSetFrame(benchmark::State& state) {
  bench::BenchGpu gpu;
  if (!gpu.ready()) {
    state.SkipWithError("no GPU memory");
    return;
  }
  sim_worker_enabled = 0;
  mt19937_seed(&game_random(), 1);
  scene_meshes_create();
  for (auto _ : state) {
    gpu_frame_begin();
    sim_job_join();
    sim_job_post(1.0f / 60.0f);
    gpu_frame_end();
  }
  state.SetItemsProcessed(state.iterations() * (sim_job_mesh.quad_count_a + sim_job_mesh.item_count_b));
  sim_job_join();
  sim_mesh_clear(&sim_job_mesh);
  sim_mesh_free_elements(&sim_job_mesh);
  sim_worker_enabled = sim_constants::kSimWorkerEnabled;
}
BENCHMARK(BM_DefaultSetFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
