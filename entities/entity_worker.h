// The entity worker and its per-frame job.
#pragma once

namespace vantor {

void entity_worker_start();
// Joins the worker; nothing runs after it returns.
void entity_worker_stop();
void entity_job_finish();
void entity_job_start();

}  // namespace vantor
