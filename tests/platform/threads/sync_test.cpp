/*
 * Checks the single-threaded rules of the sync wrappers: repeated set-up, refused kernel objects,
 * signals without waiters, null locks and recursion. Faults are injected just before the call that
 * creates the kernel object, and the control blocks are then read directly.
 */
#include <gtest/gtest.h>

#include "kiln/kernel/kernel_faults.h"
#include "platform/threads/sync.h"

namespace kk = kiln::kernel;

namespace vantor {
namespace {

TEST(CondVar, InitOnceThenAgainAfterReset) {
  Mutex m;
  CondVar cv;
  EXPECT_TRUE(condvar_init(cv, &m));
  EXPECT_FALSE(condvar_init(cv, &m));
  condvar_reset(cv);
  EXPECT_EQ(cv.block->state, 0);
  EXPECT_EQ(cv.block->wake, 0u);
  EXPECT_TRUE(condvar_init(cv, &m));
}

TEST(CondVar, RefusedKernelObjectsLeaveTheBlockReset) {
  for (kk::KernelFault fault : {kk::KernelFault::kCreateEvent, kk::KernelFault::kCreateSemaphore}) {
    Mutex m;
    CondVar cv;
    // The fault is used up by the init that follows, so the second init on the same block can
    // succeed.
    kk::InjectKernelFault(fault, 1);
    EXPECT_FALSE(condvar_init(cv, &m));
    EXPECT_EQ(cv.block->state, 0);
    EXPECT_EQ(cv.block->waiters_done, 0u);
    EXPECT_EQ(cv.block->wake, 0u);
    EXPECT_TRUE(condvar_init(cv, &m));
  }
}

TEST(CondVar, SignalAndBroadcastWithoutWaitersDoNothing) {
  Mutex m;
  CondVar cv;
  condvar_init(cv, &m);
  condvar_signal(cv);
  condvar_broadcast(cv);
  // No count was left behind for a later waiter.
  mutex_lock(m);
  // With a zero timeout the wait can succeed only on a wake that was already stored, so false
  // proves none was.
  EXPECT_FALSE(condvar_wait_timed(cv, 0));
  mutex_unlock(m);
  EXPECT_EQ(cv.block->state, 1);
}

TEST(Mutex, RefusedMutantLeavesHandleZero) {
  kk::InjectKernelFault(kk::KernelFault::kCreateMutant, 1);
  Mutex m;
  EXPECT_EQ(m.block->handle, 0u);
  kk::InjectKernelFault(kk::KernelFault::kCreateSemaphore, 1);
  Semaphore s(1);
  EXPECT_EQ(s.block->handle, 0u);
}

TEST(LockGuard, NullLockIsIgnored) {
  LockGuard guard(nullptr);
  EXPECT_EQ(guard.lock, nullptr);
}

TEST(Lock, IsRecursive) {
  Lock lock;
  {
    LockGuard outer(&lock);
    LockGuard inner(&lock);
    EXPECT_EQ(lock.record->recursion_count, 2);
  }
  // The inner scope has run both guards' destructors, so both levels are released and no owner
  // remains.
  EXPECT_EQ(lock.record->owning_thread.load(), 0u);
}

}  // namespace
}  // namespace vantor
