// The main-thread side of the job queue: once per fixed step, the head task
// of each main-thread list is stepped once.
#pragma once

#include <cstdint>

#include "platform/job_queue.h"

namespace vantor {

// The registry slot of the shared service whose presence holds list_c back;
// the service's class sets it when it takes its slot id.
extern uint32_t shared_service_slot;

void job_queue_step(TaskWorker* tw, double step_length);

}  // namespace vantor
