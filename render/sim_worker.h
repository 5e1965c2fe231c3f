// The simulation worker: the random-driven meshes, one job per frame.
#pragma once

#include <cstdint>

namespace vantor {

// The flag byte the simulation and render-pass workers share; enter play
// clears it.
extern uint8_t sim_mode_update_enable;

void sim_worker_create();
// Joins the worker; nothing runs after it returns.
void sim_worker_stop();
void sim_job_join();
void sim_job_post(float delta);

// Stops, frees and forgets a simulated mesh object of the program-wide list
// and answers null; any other pointer (null included) is answered as given.
// Callers store the answer back where they held the object.
void* sim_object_destroy(void* object);

}  // namespace vantor
