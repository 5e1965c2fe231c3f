// The library's worker thread: a runnable object, a job that owns one
// thread for it (started held, then released, busy while its run lasts),
// a counting semaphore to feed it requests, and the thread helpers.
#pragma once

#include <atomic>
#include <cstdint>

#include "kiln/kernel/kernel_types.h"

namespace vantor {

class NetRunnable {
 public:
  virtual ~NetRunnable() = default;
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block);
  virtual uint32_t run(void* data) = 0;
  // Set on the owner's thread, read by the worker's.
  std::atomic<uint8_t> stop_requested{0};
};
void net_runnable_request_stop(NetRunnable* r);
void net_runnable_clear_stop(NetRunnable* r);

struct NetWorkerJob;

struct NetThreadParams {
  void* data = nullptr;
  NetRunnable* runnable = nullptr;
  NetWorkerJob* job = nullptr;
  // Held until the thread is resumed.
  kiln::kernel::X_HANDLE gate = 0;
  std::atomic<uint8_t> released{0};
};

struct NetWorkerJob {
  NetRunnable* runnable = nullptr;
  NetThreadParams params;
  kiln::kernel::X_HANDLE thread = 0;
  std::atomic<uint8_t> busy{0};
  uint32_t stack_size = 0;
  int32_t priority = 0;
};

void net_job_init(NetWorkerJob* job, NetRunnable* runnable, int32_t priority, uint32_t stack_size);
bool net_job_start(NetWorkerJob* job, const void* data, uint32_t size);
void net_job_join(NetWorkerJob* job);
void net_job_release(NetWorkerJob* job);
// Frees the record too (it came from net_alloc).
void net_job_destroy(NetWorkerJob* job);
uint32_t net_job_thread_entry(void* params);

// The close clears the handle while a woken worker may already be reading
// it for its next wait, so it is read and written atomically.
struct NetSemaphore {
  std::atomic<kiln::kernel::X_HANDLE> handle{0};
};
void net_semaphore_create(NetSemaphore* s, int32_t initial, int32_t maximum);
void net_semaphore_release(NetSemaphore* s);
bool net_semaphore_wait(NetSemaphore* s);
void net_semaphore_close(NetSemaphore* s);
void net_semaphore_destroy(NetSemaphore* s);

bool net_thread_create(uint32_t (*entry)(void*), NetThreadParams* params, kiln::kernel::X_HANDLE* handle,
                       int32_t priority, uint32_t stack_size);
bool net_thread_resume(NetThreadParams* params);
void net_handle_close(kiln::kernel::X_HANDLE* handle);
void net_handle_wait(kiln::kernel::X_HANDLE* handle);

}  // namespace vantor
