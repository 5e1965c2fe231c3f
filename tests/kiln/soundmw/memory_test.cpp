/*
 * Tests the middleware's allocator with user callbacks and with a fixed pool, then the overflow
 * check for arrays, the arena and the entry pool. The memory set-up is global and can't change
 * while blocks are live, so tests free what they take and the fixture puts the default back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "kiln/soundmw/constants.h"
#include "kiln/soundmw/memory.h"
#include "kiln/soundmw/project_memory.h"

namespace kiln::soundmw {
namespace {

int g_allocs = 0;
int g_frees = 0;
void* count_alloc(uint32_t size, uint32_t, const char*) {
  ++g_allocs;
  return std::malloc(size);
}
void* count_realloc(void* p, uint32_t size, uint32_t, const char*) { return std::realloc(p, size); }
void count_free(void* p, uint32_t, const char*) {
  ++g_frees;
  std::free(p);
}

class MemoryTest : public testing::Test {
 protected:
  // Doubles as a leak check: with a block still live the set-up would answer kErrAlreadySet.
  void TearDown() override { EXPECT_EQ(middleware_memory_setup(nullptr, 0, nullptr, nullptr, nullptr, ~0u), kOk); }
};

TEST_F(MemoryTest, CallbacksServeEveryBlockAndSetUpIsRefusedWhileBlocksLive) {
  ASSERT_EQ(mw_blocks_in_use(), 0u);
  ASSERT_EQ(middleware_memory_setup(nullptr, 0, &count_alloc, &count_realloc, &count_free, ~0u), kOk);
  // Zeroed after the set-up, so that the counts cover just the two blocks below.
  g_allocs = g_frees = 0;
  void* a = mw_alloc(100);
  void* b = mw_alloc_zeroed(10);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(static_cast<uint8_t*>(b)[9], 0);
  EXPECT_EQ(g_allocs, 2);
  EXPECT_EQ(middleware_memory_setup(nullptr, 0, nullptr, nullptr, nullptr, ~0u), kErrAlreadySet);
  mw_free(a);
  mw_free(b);
  EXPECT_EQ(g_frees, 2);
  // An allocate callback without its realloc and free partners is refused.
  EXPECT_EQ(middleware_memory_setup(nullptr, 0, &count_alloc, nullptr, nullptr, ~0u), kErrInvalidParam);
}

TEST_F(MemoryTest, APoolHandsOutItsBytesAndMergesThemBack) {
  std::vector<uint8_t> pool(4096);
  ASSERT_EQ(middleware_memory_setup(pool.data(), uint32_t(pool.size()), nullptr, nullptr, nullptr, ~0u), kOk);
  std::vector<void*> blocks;
  while (void* p = mw_alloc(100)) {
    EXPECT_GE(static_cast<uint8_t*>(p), pool.data());
    EXPECT_LT(static_cast<uint8_t*>(p), pool.data() + pool.size());
    blocks.push_back(p);
  }
  // 40 blocks would fill the pool with no overhead; the low bound leaves room for bookkeeping.
  EXPECT_GT(blocks.size(), 10u);
  for (void* p : blocks) mw_free(p);
  // Freed neighbours merged: one block of most of the pool fits again.
  void* big = mw_alloc(3800);
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(mw_realloc(big, 3000), big);  // shrinks in place
  EXPECT_EQ(mw_realloc(big, 3900), nullptr);  // no room for a second block; the first stays
  mw_free(big);
  EXPECT_EQ(middleware_memory_setup(pool.data(), 16, nullptr, nullptr, nullptr, ~0u), kErrInvalidParam);
}

TEST(ArraySizes, OverflowingCountsGiveNoBlock) {
  size_t bytes = 0;
  // 0x40000000 times 8 is 2^33, which would wrap to 0 in 32 bits.
  EXPECT_FALSE(mw_array_bytes(0x40000000u, 8, &bytes));
  EXPECT_EQ(mw_new_array<uint64_t>(0x40000000u), nullptr);
  EXPECT_TRUE(mw_array_bytes(3, 4, &bytes));
  EXPECT_EQ(bytes, 12u);
}

TEST(ArenaAllocator, CarvesFourByteStepsUntilFull) {
  ArenaAllocator* arena = arena_create(12);
  ASSERT_NE(arena, nullptr);
  // 5 bytes round up to 8 and the next 4 reach 12, the whole arena. The refused requests after
  // that leave the cursor where it is.
  EXPECT_NE(arena_alloc(arena, 5), nullptr);
  EXPECT_NE(arena_alloc(arena, 4), nullptr);
  EXPECT_EQ(arena->cursor - arena->base, 12);
  EXPECT_EQ(arena_alloc(arena, 1), nullptr);
  EXPECT_EQ(arena_alloc(arena, 0), nullptr);
  EXPECT_EQ(arena->cursor - arena->base, 12);
  arena_release(arena);
}

TEST(EntryPool, GrowsTakesAndLocates) {
  EntryPool pool;
  PoolEntry* first = nullptr;
  EXPECT_EQ(entry_pool_grow(&pool, 0, &first), kErrNotFound);
  ASSERT_EQ(entry_pool_grow(&pool, 3, &first), kOk);
  EXPECT_EQ(pool.capacity, 3);
  ASSERT_NE(first, nullptr);
  for (int i = 0; i < 4; ++i) {
    PoolEntry* e = nullptr;
    int32_t index = -1;
    // The first three takes use up the capacity of 3; the fourth makes the pool grow by 10 to 13,
    // and the indices run on.
    ASSERT_EQ(entry_pool_take(&pool, &e, &index), kOk);
    EXPECT_EQ(index, i);
    EXPECT_EQ(e->data[2], 1u);
  }
  EXPECT_EQ(pool.capacity, 13);
  PoolBlock* block = nullptr;
  int32_t at = 0;
  // The first block holds indices 0 to 2, so index 4 is place 4 - 3 = 1 in the second.
  ASSERT_EQ(entry_pool_locate(&pool, 4, &block, &at), kOk);
  EXPECT_EQ(block, pool.blocks.tail);
  EXPECT_EQ(at, 1);
  EXPECT_EQ(entry_pool_locate(&pool, -1, &block, &at), kErrNotFound);
  EXPECT_EQ(entry_pool_locate(&pool, 13, &block, &at), kErrNotFound);
  entry_pool_release(&pool);
}

}  // namespace
}  // namespace kiln::soundmw
