// The simulation worker: the job mesh's per-frame element update runs on its
// own thread between the frame's post and the next frame's join, handed
// over through a phase gate of one participant.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/maths/grid_wave.h"
#include "platform/threads/phase_gate.h"
#include "platform/maths/random.h"
#include "platform/threads/thread.h"
#include "platform/maths/vector_math.h"
#include "render/sim/sim_mesh.h"

namespace vantor {

// What one element loop reads of the world: the generator its draws take,
// the camera's view direction, the running falloff (null for none) and the
// mode-update byte. An inline loop reads the live values on its own thread;
// a job on the worker reads a copy taken when it was handed over.
struct SimFrameInputs {
  RandomMt19937* random = nullptr;
  Vec4 view_direction;
  const GridWave* falloff = nullptr;
  uint8_t mode_update_enable = 0;
};

class SimWorker : public GameThread {
 public:
  // sim_worker_construct: the thread's name and stack, a gate of one.
  SimWorker();
  // sim_worker_run.
  int32_t run() override;

  PhaseGate gate;
  SimMesh* job = nullptr;
  float job_delta = 0.0f;
  // The job's inputs, written on the main thread before the phase opens.
  // The generator is seeded from the game's at every hand-over.
  RandomMt19937 job_random{};
  GridWave job_falloff;
  SimFrameInputs job_inputs;
  // The job's held result, read at the join.
  uint8_t job_held = 0;
  // Set before the gate opens for the last time: the thread then ends.
  std::atomic<uint8_t> stopping{0};
};

// Non-zero: a mesh with a worker hands its updates to it (a value of the
// game; tests try both).
extern uint8_t sim_worker_enabled;
// 0: elements whose description has a bounds mode are held (not updated,
// not drawn).
extern uint8_t sim_mode_update_enable;
// The most nodes and links of a job that runs at its hand-over instead of on
// the worker (a value of the game; tests try both). It runs as the worker
// would, from the job's inputs, and its result is taken at the join all the
// same: only the thread differs.
extern int32_t sim_job_here_limit;

// Once, at game initialisation: the worker of sim_job_mesh, started. When
// it cannot be made or started the job mesh runs inline.
void sim_worker_create();
int32_t sim_worker_run(SimWorker* worker);
// At shutdown: finishes the outstanding job, stops the worker through its
// gate and joins it; nothing runs after it returns.
void sim_worker_stop();
// The frame's join of the previous job and post of the next.
void sim_job_join();
void sim_job_post(float delta);
// Ends the job of a mesh whose pair is locked: waits for the worker when
// the job is on it, unlocks the pair and advances the ring.
void sim_job_finish(SimMesh* mesh);
// The element loop on the calling thread, its draws from a generator seeded
// by one word of the game's, as a job handed to the worker is.
void sim_update_inline(SimMesh* mesh, float delta);
// The element loop over the mesh with those inputs; non-zero when it held
// an element. The caller stores that in the mesh: a job's result is taken at
// its join, since the main thread draws the mesh while the job runs.
uint8_t sim_element_loop(SimMesh* mesh, float delta, const SimFrameInputs& inputs);
// The hand-over's last steps, on the main thread with the pair locked: the
// job's inputs and delta are stored and the phase opens (or, for a small
// job, the job runs there and then, the worker left asleep).
void sim_job_hand_over(SimMesh* mesh, float delta);
// The live inputs of an inline loop.
SimFrameInputs sim_frame_inputs_live();

}  // namespace vantor
