// The frame workers' costs: one frame of the mesh node pass over 2,500
// nodes, inline (task -1) and handed to the two render-pass workers (the
// ratio of the two is what the workers win), one simulation job of a
// fixture mesh on the simulation worker, and a small one on the worker and
// at its hand-over.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <thread>

#include "bench/bench_gpu.h"
#include "render/api/frame_step.h"
#include "render/passes/mesh_node_pass.h"
#include "render/passes/render_workers.h"
#include "render/api/render_api.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_worker.h"
#include "tests/render/mesh_fixture.h"

namespace {
using namespace vantor;

constexpr int32_t kGridSide = 50;  // 2,500 nodes

void BM_NodePassInline(benchmark::State& state) {
  testing::FieldColourBlocks blocks;
  testing::GridMesh grid(kGridSide);
  mesh_pass_params = MeshPassParams{};
  mesh_step_scale = 1.0f;
  for (auto _ : state) mesh_node_pass(&mesh_pass_params, -1);
  state.SetItemsProcessed(state.iterations() * mesh_node_count);
}
BENCHMARK(BM_NodePassInline)->Unit(benchmark::kMicrosecond);

void BM_NodePassOnTheTwoWorkers(benchmark::State& state) {
  testing::FieldColourBlocks blocks;
  testing::GridMesh grid(kGridSide);
  ShapedKindDefault field(100.0f, 100.0f, 1.0f);
  play_field_shape = &field;
  step_length = 1.0f / 60.0f;
  mesh_pass_params = MeshPassParams{};
  render_workers_create();
  for (auto _ : state) {
    render_passes_frame(0, 1.0f / 60.0f);
    render_worker_wait_idle();
  }
  state.SetItemsProcessed(state.iterations() * mesh_node_count);
  render_workers_stop();
  play_field_shape = nullptr;
}
BENCHMARK(BM_NodePassOnTheTwoWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SimulationJob(benchmark::State& state) {
  bench::BenchGpu gpu;
  if (!gpu.ready()) {
    state.SkipWithError("no GPU memory");
    return;
  }
  sim_mode_update_enable = 1;
  testing::sim_mesh_fill(&sim_job_mesh, 8, 64, sim_constants::kBoundsFree);
  for (int32_t i = 0; i < sim_job_mesh.element_count; ++i)
    for (int32_t k = 0; k < sim_job_mesh.elements[i].nodes.count; ++k)
      sim_job_mesh.elements[i].nodes.data[k]->wander_distance = 1.0f;
  sim_mesh_create_buffers(&sim_job_mesh);
  sim_worker_create();
  for (auto _ : state) {
    gpu_frame_begin();
    sim_job_post(1.0f / 60.0f);
    sim_job_join();
    gpu_frame_end();
  }
  state.SetItemsProcessed(state.iterations() * sim_job_mesh.quad_count_a);
  sim_worker_stop();
  testing::sim_mesh_empty(&sim_job_mesh);
  sim_mode_update_enable = 0;
}
BENCHMARK(BM_SimulationJob)->Unit(benchmark::kMicrosecond)->UseRealTime();

double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A job as small as the title's (one element of 17 nodes), a frame apart as
// in play, so that the worker sleeps between jobs: the process's CPU time
// per frame, the job handed to the worker (0) or run at its hand-over (1).
void BM_SmallSimulationJob(benchmark::State& state) {
  bench::BenchGpu gpu;
  if (!gpu.ready()) {
    state.SkipWithError("no GPU memory");
    return;
  }
  sim_mode_update_enable = 1;
  sim_job_here_limit = state.range(0) != 0 ? sim_constants::kSimJobHereLimit : 0;
  testing::sim_mesh_fill(&sim_job_mesh, 1, 17, sim_constants::kBoundsFree);
  for (int32_t k = 0; k < sim_job_mesh.elements[0].nodes.count; ++k)
    sim_job_mesh.elements[0].nodes.data[k]->wander_distance = 1.0f;
  sim_mesh_create_buffers(&sim_job_mesh);
  sim_worker_create();
  for (auto _ : state) {
    const double start = process_cpu_seconds();
    gpu_frame_begin();
    sim_job_join();
    sim_job_post(1.0f / 60.0f);
    gpu_frame_end();
    // The rest of the frame, in which a worker runs the job and sleeps.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    state.SetIterationTime(process_cpu_seconds() - start);
  }
  sim_job_join();
  sim_worker_stop();
  testing::sim_mesh_empty(&sim_job_mesh);
  sim_mode_update_enable = 0;
  sim_job_here_limit = sim_constants::kSimJobHereLimit;
}
BENCHMARK(BM_SmallSimulationJob)->Arg(0)->Arg(1)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
