#include "entities/entity_worker.h"

namespace vantor {

namespace {
// With no entity kinds yet the job runs inline, as with a disabled gate.
bool g_running = false;
}  // namespace

void entity_worker_start() { g_running = true; }
void entity_worker_stop() { g_running = false; }
void entity_job_finish() {}
void entity_job_start() {}

}  // namespace vantor
