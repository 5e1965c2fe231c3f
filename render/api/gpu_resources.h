// Release and restore of the GPU memory of every surface, every releasable
// texture and every dynamic buffer, keeping the objects themselves.
#pragma once

#include <cstdint>

namespace vantor {

extern uint8_t render_resources_released;
void render_release_gpu_resources();
void render_restore_gpu_resources();

// The game side registers how its entity job is finished before GPU memory
// goes (the entity layer sits above this one).
void render_set_entity_job_finish(void (*finish)());

}  // namespace vantor
