/*
 * Runs a NetRunnable on a kernel thread of its own and wraps the counting semaphore that can feed
 * it. net_job_start copies the caller's data, marks the job busy, creates a thread that waits at
 * params.gate, then sets released and signals the gate; net_job_thread_entry calls run and clears
 * busy. The thread works through pointers into the job, so the job must stay in place until
 * net_job_join or net_job_release has waited for the thread.
 */
#include "net/net_worker.h"

#include <cstring>

#include "core/network/net_memory.h"
#include "kiln/kernel/kernel_objects.h"

namespace vantor {

namespace kk = kiln::kernel;

// Because this is noexcept, a null from net_alloc makes the new expression yield null without
// running the constructor.
void* NetRunnable::operator new(size_t size) noexcept { return net_alloc(uint32_t(size)); }
void NetRunnable::operator delete(void* block) { net_free(block); }

void net_runnable_request_stop(NetRunnable* r) { r->stop_requested = 1; }
void net_runnable_clear_stop(NetRunnable* r) { r->stop_requested = 0; }

void net_job_init(NetWorkerJob* job, NetRunnable* runnable, int32_t priority, uint32_t stack_size) {
  job->runnable = runnable;
  job->params.data = nullptr;
  job->params.runnable = runnable;
  job->params.job = job;
  job->busy = 0;
  job->stack_size = stack_size;
  job->priority = priority;
  job->thread = 0;
}

uint32_t net_job_thread_entry(void* p) {
  auto* params = static_cast<NetThreadParams*>(p);
  kk::NtWaitForSingleObjectEx(params->gate, 0, false, nullptr);
  // Both net_thread_resume and net_job_release signal the gate, but only the first sets released,
  // so this flag tells a start from a teardown.
  if (!params->released.load()) return 0;
  const uint32_t result = params->runnable->run(params->data);
  params->job->busy = 0;
  return result;
}

// run gets the private copy, so the caller's block may go once this returns; a size of 0 gives run
// a null pointer.
bool net_job_start(NetWorkerJob* job, const void* data, uint32_t size) {
  if (!job->runnable || job->busy) return false;
  job->params.data = nullptr;
  if (size != 0) {
    job->params.data = net_alloc(size);
    if (!job->params.data) return false;
    std::memcpy(job->params.data, data, size);
  }
  job->busy = 1;
  net_runnable_clear_stop(job->runnable);
  // A job whose thread does not start stays busy and keeps its copy: it
  // refuses every later start, and its owner releases it.
  if (!net_thread_create(&net_job_thread_entry, &job->params, &job->thread, job->priority, job->stack_size)) return false;
  return net_thread_resume(&job->params);
}

// The wait has no time limit and sets no stop flag: run must end by itself or after
// net_runnable_request_stop.
void net_job_join(NetWorkerJob* job) {
  net_handle_wait(&job->thread);
  if (job->params.data) {
    net_free(job->params.data);
    job->params.data = nullptr;
  }
}

void net_job_release(NetWorkerJob* job) {
  if (job->params.data) {
    net_free(job->params.data);
    job->params.data = nullptr;
  }
  if (job->params.gate) {
    // A thread that was never resumed leaves without running.
    kk::NtSetEvent(job->params.gate, nullptr);
    net_handle_wait(&job->thread);
    net_handle_close(&job->params.gate);
  }
  net_handle_close(&job->thread);
  job->runnable = nullptr;
}

void net_job_destroy(NetWorkerJob* job) {
  if (!job) return;
  net_job_release(job);
  job->~NetWorkerJob();
  net_free(job);
}

bool net_thread_create(uint32_t (*entry)(void*), NetThreadParams* params, kk::X_HANDLE* handle, int32_t priority,
                       uint32_t stack_size) {
  params->released = 0;
  if (!params->gate && kk::NtCreateEvent(&params->gate, nullptr, kk::kNotificationEvent, false) != 0) {
    *handle = 0;
    return false;
  }
  kk::X_HANDLE h = 0;
  if (kk::ExCreateThread(&h, stack_size, nullptr, entry, params, 0) != 0) h = 0;
  *handle = h;
  if (h == 0) return false;
  (void)kk::KeSetBasePriorityThread(h, priority);
  return true;
}

bool net_thread_resume(NetThreadParams* params) {
  // Stored before the event is set; otherwise the woken thread could still read 0 and leave
  // without running.
  params->released = 1;
  return kk::NtSetEvent(params->gate, nullptr) == 0;
}

void net_handle_close(kk::X_HANDLE* handle) {
  if (*handle) kk::NtClose(*handle);
  *handle = 0;
}

void net_handle_wait(kk::X_HANDLE* handle) {
  if (*handle) kk::NtWaitForSingleObjectEx(*handle, 0, false, nullptr);
}

void net_semaphore_create(NetSemaphore* s, int32_t initial, int32_t maximum) {
  kk::X_HANDLE h = 0;
  if (kk::NtCreateSemaphore(&h, nullptr, initial, maximum) != 0) h = 0;
  s->handle.store(h);
}

void net_semaphore_release(NetSemaphore* s) { (void)kk::NtReleaseSemaphore(s->handle.load(), 1, nullptr); }

bool net_semaphore_wait(NetSemaphore* s) {
  return kk::NtWaitForSingleObjectEx(s->handle.load(), 0, false, nullptr) == 0;
}

// The extra release lets a waiting worker go before the handle is closed, and net_semaphore_wait
// reports it just like a request.
void net_semaphore_close(NetSemaphore* s) {
  const kk::X_HANDLE h = s->handle.load();
  (void)kk::NtReleaseSemaphore(h, 1, nullptr);
  if (h) kk::NtClose(h);
  s->handle.store(0);
}

void net_semaphore_destroy(NetSemaphore* s) {
  if (!s) return;
  net_semaphore_close(s);
  net_free(s);
}

}  // namespace vantor
