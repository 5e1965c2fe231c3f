/*
 * Builds locks, semaphores and condition variables on kernel objects, each type holding one
 * pointer to a heap block. A condition variable combines a semaphore its waiters sleep on, an
 * event that ends a broadcast, and a waiter count and state guarded by waiters_lock. condvar_init
 * must succeed before a signal or wait, since it creates those objects and stores the mutex that
 * condvar_wait releases. The table at the end offers critical sections and TLS slots as function
 * pointers.
 */
#include "platform/threads/sync.h"

#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/kernel_tls.h"
#include "platform/threads/thread_constants.h"

namespace vantor {

namespace kk = kiln::kernel;

namespace {

constexpr uint32_t kUserMode = 1;

// Milliseconds to the kernel's relative 100 ns units; nullptr waits forever.
const int64_t* to_interval(uint32_t timeout_ms, int64_t* storage) {
  if (timeout_ms == kNoTimeLimitMs) return nullptr;
  *storage = -int64_t(timeout_ms) * 10000;
  // 5 ms is stored as -50000, the minus sign marking it as relative; the storage must last until
  // the wait has read it.
  return storage;
}

// An abandoned wait still acquired its object, so it counts as woken; a time-out matches neither
// status.
bool woken(kk::X_STATUS status) {
  return status == kk::X_STATUS_SUCCESS || status == kk::X_STATUS_ABANDONED_WAIT_0;
}

// Zeroing the handle makes a repeated call do nothing, so condvar_destroy can follow a
// condvar_reset.
void close_handle(kk::X_HANDLE& handle) {
  if (handle != 0) {
    kk::NtClose(handle);
    handle = 0;
  }
}

}  // namespace

Lock::Lock() : record(new kk::X_RTL_CRITICAL_SECTION) { kk::RtlInitializeCriticalSection(record); }
Lock::~Lock() { delete record; }
void lock_create(Lock& lock) {
  if (lock.record != nullptr) return;
  lock.record = new kk::X_RTL_CRITICAL_SECTION;
  kk::RtlInitializeCriticalSection(lock.record);
}
void lock_destroy(Lock& lock) {
  delete lock.record;
  lock.record = nullptr;
}
Mutex::Mutex() : block(new MutexBlock) {
  if (kk::XFailed(kk::NtCreateMutant(&block->handle, nullptr, false))) block->handle = 0;
}
Mutex::~Mutex() { mutex_destroy(*this); }
void mutex_create(Mutex& mutex) {
  if (mutex.block != nullptr) return;
  mutex.block = new MutexBlock;
  if (kk::XFailed(kk::NtCreateMutant(&mutex.block->handle, nullptr, false))) mutex.block->handle = 0;
}
void mutex_destroy(Mutex& mutex) {
  if (mutex.block == nullptr) return;
  close_handle(mutex.block->handle);
  delete mutex.block;
  mutex.block = nullptr;
}
void mutex_lock(Mutex& mutex) {
  kk::NtWaitForSingleObjectEx(mutex.block->handle, kUserMode, false, nullptr);
}
void mutex_unlock(Mutex& mutex) { kk::NtReleaseMutant(mutex.block->handle, nullptr); }

Semaphore::Semaphore(int32_t initial_count) : block(new SemaphoreBlock) {
  if (kk::XFailed(kk::NtCreateSemaphore(&block->handle, nullptr, initial_count, kSemaphoreMaximum))) {
    block->handle = 0;
  }
}
// No null check is needed: the only constructor allocates the block.
Semaphore::~Semaphore() {
  close_handle(block->handle);
  delete block;
}
void semaphore_wait(Semaphore& s) {
  kk::NtWaitForSingleObjectEx(s.block->handle, kUserMode, false, nullptr);
}
void semaphore_release(Semaphore& s) { kk::NtReleaseSemaphore(s.block->handle, 1, nullptr); }

CondVar::CondVar() : block(new CondVarBlock) {}
CondVar::~CondVar() { condvar_destroy(*this); }
void condvar_create(CondVar& cv) {
  if (cv.block == nullptr) cv.block = new CondVarBlock;
}
void condvar_destroy(CondVar& cv) {
  if (cv.block == nullptr) return;
  condvar_reset(cv);
  delete cv.block;
  cv.block = nullptr;
}

bool condvar_init(CondVar& cv, Mutex* mutex) {
  CondVarBlock& b = *cv.block;
  // A second init is refused until condvar_reset puts state back to 0.
  if (b.state != 0) return false;
  if (kk::XFailed(kk::NtCreateEvent(&b.waiters_done, nullptr, kk::kSynchronizationEvent, false))) {
    condvar_reset(cv);
    return false;
  }
  if (kk::XFailed(kk::NtCreateSemaphore(&b.wake, nullptr, 0, kSemaphoreMaximum))) {
    condvar_reset(cv);
    return false;
  }
  b.waiters = 0;
  b.state = 1;
  b.mutex = mutex;
  kk::RtlInitializeCriticalSection(&b.waiters_lock);
  return true;
}

void condvar_reset(CondVar& cv) {
  CondVarBlock& b = *cv.block;
  if (b.state != 0) {
    b.waiters = 0;
    b.state = 0;
  }
  close_handle(b.waiters_done);
  close_handle(b.wake);
}

void condvar_signal(CondVar& cv) {
  CondVarBlock& b = *cv.block;
  kk::RtlEnterCriticalSection(&b.waiters_lock);
  bool have = b.waiters > 0;
  kk::RtlLeaveCriticalSection(&b.waiters_lock);
  // The semaphore would keep a release made with nobody waiting and let a later wait through at
  // once, so such a signal is dropped.
  if (have) kk::NtReleaseSemaphore(b.wake, 1, nullptr);
}

void condvar_broadcast(CondVar& cv) {
  CondVarBlock& b = *cv.block;
  kk::RtlEnterCriticalSection(&b.waiters_lock);
  if (b.waiters <= 0) {
    kk::RtlLeaveCriticalSection(&b.waiters_lock);
    return;
  }
  // State and release count are settled under one hold of waiters_lock, so no waiter can count
  // itself out in between. With three waiters, three releases go out, the count falls to 2, 1, 0,
  // and the waiter that reaches 0 sets waiters_done.
  b.state = 2;
  kk::NtReleaseSemaphore(b.wake, b.waiters, nullptr);
  // Left before the wait, because the waiters need this lock to count themselves out.
  kk::RtlLeaveCriticalSection(&b.waiters_lock);
  kk::NtWaitForSingleObjectEx(b.waiters_done, kUserMode, false, nullptr);
  // Under the lock: a waiter that timed out may be reading state right now.
  kk::RtlEnterCriticalSection(&b.waiters_lock);
  b.state = 1;
  kk::RtlLeaveCriticalSection(&b.waiters_lock);
}

bool condvar_wait_handle(CondVar& cv, kk::X_HANDLE mutex, uint32_t timeout_ms) {
  CondVarBlock& b = *cv.block;
  kk::RtlEnterCriticalSection(&b.waiters_lock);
  // Counted while the caller still owns the mutex, so a signaller that takes the mutex afterwards
  // finds this waiter.
  ++b.waiters;
  kk::RtlLeaveCriticalSection(&b.waiters_lock);

  int64_t storage;
  bool was_woken = woken(kk::NtSignalAndWaitForSingleObjectEx(
      mutex, b.wake, kUserMode, false, to_interval(timeout_ms, &storage)));

  kk::RtlEnterCriticalSection(&b.waiters_lock);
  --b.waiters;
  bool last = b.state == 2 && b.waiters <= 0;
  kk::RtlLeaveCriticalSection(&b.waiters_lock);

  if (last) {
    // Sets waiters_done and waits for the mutex in one call. Waiters count themselves out before
    // taking the mutex back, so a broadcaster that holds it throughout is still released.
    kk::NtSignalAndWaitForSingleObjectEx(b.waiters_done, mutex, kUserMode, false, nullptr);
  } else {
    kk::NtWaitForSingleObjectEx(mutex, kUserMode, false, nullptr);
  }
  return was_woken;
}

bool condvar_wait(CondVar& cv) {
  return condvar_wait_handle(cv, cv.block->mutex->block->handle, kNoTimeLimitMs);
}

bool condvar_wait_timed(CondVar& cv, uint32_t timeout_ms) {
  return condvar_wait_handle(cv, cv.block->mutex->block->handle, timeout_ms);
}

namespace {
void cs_delete(kk::X_RTL_CRITICAL_SECTION*) {}
void tls_alloc(uint32_t* slot) { *slot = kk::KeTlsAlloc(); }
void tls_free(uint32_t* slot) { kk::KeTlsFree(*slot); }
uintptr_t tls_get(uint32_t* slot) { return kk::KeTlsGetValue(*slot); }
void tls_set(uint32_t* slot, uintptr_t value) { kk::KeTlsSetValue(*slot, value); }
void word_store(uint32_t* address, uint32_t value) { *address = value; }
}  // namespace

// Filled by position, so the order must follow LibraryThreadInterface; tls_alloc and tls_free
// share a signature, and swapping them would still compile.
const LibraryThreadInterface library_thread_interface = {
    kk::RtlInitializeCriticalSection, cs_delete, kk::RtlEnterCriticalSection,
    kk::RtlTryEnterCriticalSection,   kk::RtlLeaveCriticalSection,
    tls_alloc, tls_free, tls_get, tls_set, word_store,
};

}  // namespace vantor
