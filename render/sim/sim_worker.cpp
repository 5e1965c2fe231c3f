#include "render/sim/sim_worker.h"

#include <new>

#include "render/camera/projection.h"
#include "render/passes/falloff_slots.h"
#include "render/sim/sim_constants.h"
#include "render/sim/sim_element_update.h"

namespace vantor {

namespace sc = sim_constants;

uint8_t sim_worker_enabled = sc::kSimWorkerEnabled;
uint8_t sim_mode_update_enable = 0;
int32_t sim_job_here_limit = sc::kSimJobHereLimit;

SimWorker::SimWorker() : GameThread(sc::kSimWorkerThreadName, sc::kSimWorkerStackSize), gate(1) {}

int32_t SimWorker::run() { return sim_worker_run(this); }

int32_t sim_worker_run(SimWorker* worker) {
  if (!worker->job) return 1;
  thread_set_priority_affinity(sc::kSimWorkerCodeWord);
  for (;;) {
    phase_gate_arrive_wait_open(worker->gate);
    if (worker->stopping.load()) return 0;
    worker->job_held = sim_element_loop(worker->job, worker->job_delta, worker->job_inputs);
    phase_gate_arrive_wait_closed(worker->gate);
  }
}

uint8_t sim_element_loop(SimMesh* m, float dt, const SimFrameInputs& inputs) {
  uint8_t held = 0;
  // The count is read again before every element.
  for (int32_t i = 0; i < m->element_count; ++i) {
    SimElement* e = &m->elements[i];
    if (e->desc && e->desc->bounds_mode != 0 && inputs.mode_update_enable == 0) {
      held = 1;
      continue;
    }
    sim_element_update(e, m, m->layout, dt, inputs);
  }
  return held;
}

SimFrameInputs sim_frame_inputs_live() {
  SimFrameInputs in;
  in.random = &game_random();
  const float* forward = camera_world_matrix.m[2];
  in.view_direction = Vec4{forward[0], forward[1], forward[2], 0.0f};
  in.falloff = active_falloff_record;
  in.mode_update_enable = sim_mode_update_enable;
  return in;
}

void sim_update_inline(SimMesh* m, float dt) {
  // Drawn as a job on the worker draws: from a generator of its own seeded
  // by one word of the game's, so a mesh writes the same vertices whichever
  // way its updates run.
  RandomMt19937 job;
  mt19937_seed_deferred(&job, mt19937_next(&game_random()));
  SimFrameInputs inputs = sim_frame_inputs_live();
  inputs.random = &job;
  m->elements_held = sim_element_loop(m, dt, inputs);
}

void sim_job_hand_over(SimMesh* m, float dt) {
  SimWorker* w = m->worker;
  // The worker reads only this copy, never the main thread's camera, falloff
  // or generator, which go on changing while the job runs. Most jobs draw
  // nothing: the seeding waits for the first draw.
  mt19937_seed_deferred(&w->job_random, mt19937_next(&game_random()));
  const SimFrameInputs live = sim_frame_inputs_live();
  w->job_inputs = live;
  w->job_inputs.random = &w->job_random;
  w->job_inputs.falloff = nullptr;
  if (live.falloff) {
    grid_wave_assign_state(&w->job_falloff, live.falloff);
    w->job_inputs.falloff = &w->job_falloff;
  }
  w->job_delta = dt;
  // The worker stays parked with its arrival standing: the join finds it
  // arrived and closes nothing.
  if (m->quad_count_a + m->item_count_b <= sim_job_here_limit) {
    w->job_held = sim_element_loop(m, dt, w->job_inputs);
    return;
  }
  phase_gate_open(w->gate);
}

void sim_job_finish(SimMesh* m) {
  if (!m->buffers_locked) return;
  // Only a job on the worker has a phase to wait for and close; an inline
  // update left its pair locked in name only.
  const bool on_worker = m->job_on_worker && m->worker;
  if (on_worker) {
    phase_gate_wait_arrivals_b(m->worker->gate);
    m->elements_held = m->worker->job_held;
  }
  sim_mesh_unlock_pair(m, m->write_index);
  m->ready_index = m->write_index;
  m->write_index = (m->write_index + 1) % m->ring_size;
  if (on_worker) phase_gate_close(m->worker->gate);
  m->buffers_locked = 0;
  m->job_on_worker = 0;
}

void sim_worker_create() {
  if (sim_job_mesh.worker) return;
  auto* worker = new (std::nothrow) SimWorker();
  if (!worker) return;
  worker->job = &sim_job_mesh;
  if (!thread_start(*worker)) {
    // A worker that never runs would never arrive at its gate.
    delete worker;
    return;
  }
  sim_job_mesh.worker = worker;
}

void sim_worker_stop() {
  SimWorker* worker = sim_job_mesh.worker;
  if (!worker) return;
  sim_job_finish(&sim_job_mesh);
  // Parked at the open-wait: one last opening lets it see the stop.
  phase_gate_wait_arrivals(worker->gate);
  worker->stopping.store(1);
  phase_gate_open(worker->gate);
  thread_join(*worker);
  phase_gate_close(worker->gate);
  sim_job_mesh.worker = nullptr;
  delete worker;
}

void sim_job_join() { sim_job_finish(&sim_job_mesh); }

void sim_job_post(float delta) { sim_geometry_update(&sim_job_mesh, 0, delta); }

}  // namespace vantor
