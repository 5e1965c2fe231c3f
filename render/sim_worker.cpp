#include "render/sim_worker.h"

namespace vantor {

uint8_t sim_mode_update_enable = 0;

namespace {
// The meshes do not exist yet, so the job runs inline at its post.
struct SimWorker {
  bool running = false;
  float last_delta = 0.0f;
};
SimWorker g_sim;
}  // namespace

void sim_worker_create() { g_sim.running = true; }
void sim_worker_stop() { g_sim.running = false; }
void sim_job_join() {}
void sim_job_post(float delta) { g_sim.last_delta = delta; }

// pending: the simulated meshes and their list; no object is in it yet.
void* sim_object_destroy(void* object) { return object; }

}  // namespace vantor
