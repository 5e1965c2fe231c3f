// The main-thread side of the job queue: once per fixed step, the head task
// of each main-thread list is stepped once.
#pragma once

#include <cstdint>

#include "platform/threads/job_queue.h"

namespace vantor {

// The registry slot of the shared service whose presence holds list_c back;
// the service's class sets it when it takes its slot id.
extern uint32_t shared_service_slot;

void job_queue_step(TaskWorker* tw, double step_length);

// A record sorted by an unsigned 64-bit key, largest first.
struct Key64Record {
  uint64_t key = 0;
};
// The ordering of such a sort: a's key above b's.
bool key64_greater(const Key64Record& a, const Key64Record& b);

}  // namespace vantor
