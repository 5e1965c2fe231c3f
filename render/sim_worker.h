// The simulation worker: the random-driven meshes, one job per frame.
#pragma once

namespace vantor {

void sim_worker_create();
// Joins the worker; nothing runs after it returns.
void sim_worker_stop();
void sim_job_join();
void sim_job_post(float delta);

}  // namespace vantor
