/*
 * Runs real threads against the shared interrupt-disable region and the reserved load and store
 * pair. Each thread uses a context for its own saved state, while the region itself is common to
 * all of them.
 */
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "generated/default/vantor_pch.h"

namespace vantor::guest {
namespace {

TEST(MachineStateThreadsTest, StateReadsZeroWhileAnotherThreadHoldsTheRegion) {
  // Orders the threads: 1 means the region is held, 2 lets the holder leave. The read in between
  // must return zero without waiting for the region.
  std::atomic<int> step{0};
  GuestContext a{};
  EXPECT_EQ(read_msr(), kMsrInterruptsEnabled);
  std::thread holder([&] {
    msr_disable_interrupts(a, 0);
    step = 1;
    while (step.load() != 2) std::this_thread::yield();
    msr_restore(a, 0x8000);
  });
  while (step.load() != 1) std::this_thread::yield();
  EXPECT_EQ(read_msr(), 0u);
  step = 2;
  holder.join();
  EXPECT_EQ(read_msr(), kMsrInterruptsEnabled);
  // Safe to read here only because the join came first.
  EXPECT_EQ(a.msr, 0x8000u);
  // An unbalanced restore holds nothing and changes no count.
  GuestContext b{};
  msr_restore(b, 0x8000);
  EXPECT_EQ(read_msr(), kMsrInterruptsEnabled);
}

TEST(MachineStateThreadsTest, ReservedSequencesUnderTheRegionAreAtomic) {
  alignas(8) static uint8_t memory[64] = {};
  uint8_t* base = memory;
  const uint32_t word = 16;
  constexpr int kPerThread = 2000;
  auto body = [&] {
    GuestContext ctx{};
    for (int i = 0; i < kPerThread; ++i) {
      msr_disable_interrupts(ctx, 0);
      do {
        const uint32_t v = load_reserved_u32(ctx, base, word);
        store_conditional_u32(ctx, base, word, v + 1);
      } while (!ctx.cr0.eq);
      msr_restore(ctx, 0x8000);
    }
  };
  std::thread t1(body), t2(body);
  t1.join();
  t2.join();
  // Two threads of 2000 increments must give 4000; a lost update would leave less.
  EXPECT_EQ(load_u32(base, word), 2u * kPerThread);
  // A swap from a stale reservation fails and reports it in cr0.
  GuestContext ctx{};
  ctx.xer_so = 1;
  // The word now holds 4000, so a reservation of 0 cannot match. The summary bit in cr0 is copied
  // from xer_so.
  ctx.reserved = 0;
  EXPECT_FALSE(store_conditional_u32(ctx, base, word, 1));
  EXPECT_EQ(ctx.cr0.eq, 0);
  EXPECT_EQ(ctx.cr0.so, 1);
}

}  // namespace
}  // namespace vantor::guest
