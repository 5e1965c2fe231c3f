// The game's locks: each type is one word that owns a heap block, so owners'
// layouts do not depend on the kernel record sizes.
#pragma once

#include <cstdint>

#include "kiln/kernel/kernel_critical_section.h"
#include "kiln/kernel/kernel_types.h"

namespace vantor {

// A critical section; recursive for the thread that holds it.
class Lock {
 public:
  Lock();
  // A lock of a start-up global: no record until lock_create.
  struct Deferred {};
  constexpr explicit Lock(Deferred) : record(nullptr) {}
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  kiln::kernel::X_RTL_CRITICAL_SECTION* record;
};
// Gives a deferred lock its record (once); lock_destroy frees it again.
void lock_create(Lock& lock);
void lock_destroy(Lock& lock);
inline void lock_enter(Lock& lock) { kiln::kernel::RtlEnterCriticalSection(lock.record); }
inline void lock_leave(Lock& lock) { kiln::kernel::RtlLeaveCriticalSection(lock.record); }

// Holds a lock for one scope; a null lock is neither entered nor left.
class LockGuard {
 public:
  explicit LockGuard(Lock* l) : lock(l) {
    if (lock) lock_enter(*lock);
  }
  ~LockGuard() {
    if (lock) lock_leave(*lock);
  }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
  Lock* lock;
};

struct MutexBlock {
  kiln::kernel::X_HANDLE handle = 0;  // 0 when the kernel refused
};

// A kernel mutex: the one lock a condition-variable wait can release
// atomically.
class Mutex {
 public:
  Mutex();
  // A mutex of a start-up global: no block until mutex_create.
  struct Deferred {};
  constexpr explicit Mutex(Deferred) : block(nullptr) {}
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;
  MutexBlock* block;
};
// Gives a deferred mutex its block (once); mutex_destroy frees it again.
void mutex_create(Mutex& mutex);
void mutex_destroy(Mutex& mutex);
void mutex_lock(Mutex& mutex);
void mutex_unlock(Mutex& mutex);

struct SemaphoreBlock {
  kiln::kernel::X_HANDLE handle = 0;
};

class Semaphore {
 public:
  explicit Semaphore(int32_t initial_count);
  ~Semaphore();
  Semaphore(const Semaphore&) = delete;
  Semaphore& operator=(const Semaphore&) = delete;
  SemaphoreBlock* block;
};
void semaphore_wait(Semaphore& semaphore);
void semaphore_release(Semaphore& semaphore);

struct CondVarBlock {
  kiln::kernel::X_RTL_CRITICAL_SECTION waiters_lock;
  int32_t waiters = 0;
  int32_t state = 0;  // 0 not initialised, 1 ready, 2 a broadcast is in progress
  kiln::kernel::X_HANDLE waiters_done = 0;
  kiln::kernel::X_HANDLE wake = 0;
  Mutex* mutex = nullptr;
};

// A condition variable, always used with a Mutex. Constructing allocates the
// block; condvar_init sets it up.
class CondVar {
 public:
  CondVar();
  // A condition variable of a start-up global: no block until condvar_create.
  struct Deferred {};
  constexpr explicit CondVar(Deferred) : block(nullptr) {}
  ~CondVar();
  CondVar(const CondVar&) = delete;
  CondVar& operator=(const CondVar&) = delete;
  CondVarBlock* block;
};
// False when already set up or when the kernel refused an object (the block
// is then reset, so a later call may try again).
bool condvar_init(CondVar& cv, Mutex* mutex);
// Gives a deferred condition variable its block (once); condvar_destroy
// tears it down and frees it again.
void condvar_create(CondVar& cv);
void condvar_destroy(CondVar& cv);
void condvar_reset(CondVar& cv);
void condvar_signal(CondVar& cv);
// Wakes every current waiter; returns once the last of them has woken.
void condvar_broadcast(CondVar& cv);
// The caller owns the mutex and owns it again on return. True when woken,
// false on time-out or failure.
bool condvar_wait_handle(CondVar& cv, kiln::kernel::X_HANDLE mutex, uint32_t timeout_ms);
bool condvar_wait(CondVar& cv);
bool condvar_wait_timed(CondVar& cv, uint32_t timeout_ms);

// Critical sections and TLS slots for code that takes its threading services
// through function pointers.
struct LibraryThreadInterface {
  void (*cs_init)(kiln::kernel::X_RTL_CRITICAL_SECTION* record);
  void (*cs_delete)(kiln::kernel::X_RTL_CRITICAL_SECTION* record);
  void (*cs_enter)(kiln::kernel::X_RTL_CRITICAL_SECTION* record);
  uint32_t (*cs_try_enter)(kiln::kernel::X_RTL_CRITICAL_SECTION* record);
  void (*cs_leave)(kiln::kernel::X_RTL_CRITICAL_SECTION* record);
  void (*tls_alloc)(uint32_t* slot);
  void (*tls_free)(uint32_t* slot);
  uintptr_t (*tls_get)(uint32_t* slot);
  void (*tls_set)(uint32_t* slot, uintptr_t value);
  void (*word_store)(uint32_t* address, uint32_t value);
};
extern const LibraryThreadInterface library_thread_interface;

}  // namespace vantor
