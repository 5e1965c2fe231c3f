// The record pool: blocks of eleven slots taken newest slot first, released
// slots taken again first, the block array's growth and the clear; and the
// pointer array's reserve at its edges.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "render/api/record_pool.h"

namespace vantor {
namespace {

struct Slot {
  void* link;
  int value;
};
using Pool = RecordPool<Slot>;

TEST(RecordPool, TakesRefillTheBlockArrayAndHandSlotsOutNewestFirst) {
  Pool pool;
  // After 1, 11, 12, 22, 23, 34, 77 and 78 takes: the block counts and the
  // block array's capacity (it grows 1, 3, 7, 15).
  struct Case {
    int takes;
    int32_t blocks;
    int32_t capacity;
  };
  const Case cases[] = {{1, 1, 1}, {10, 1, 1}, {1, 2, 3}, {10, 2, 3}, {1, 3, 3}, {11, 4, 7}, {43, 7, 7}, {1, 8, 15}};
  std::vector<Slot*> taken;
  for (const Case& c : cases) {
    for (int i = 0; i < c.takes; ++i) taken.push_back(record_pool_alloc(&pool));
    EXPECT_EQ(pool.blocks.count, c.blocks) << taken.size();
    EXPECT_EQ(pool.blocks.capacity, c.capacity) << taken.size();
  }
  // The first block's eleven slots come from its end to its start.
  const auto* first = static_cast<Slot*>(pool.blocks.data[0]);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(taken[size_t(i)], &first[10 - i]);
  EXPECT_EQ(std::set<Slot*>(taken.begin(), taken.end()).size(), taken.size());
  record_pool_clear(&pool);
}

TEST(RecordPool, AReleasedSlotIsTakenFirstAndTheClearEmptiesThePool) {
  Pool pool;
  Slot* a = record_pool_alloc(&pool);
  Slot* b = record_pool_alloc(&pool);
  record_pool_release(&pool, a);
  record_pool_release(&pool, b);
  EXPECT_EQ(record_pool_alloc(&pool), b);
  EXPECT_EQ(record_pool_alloc(&pool), a);
  EXPECT_EQ(pool.blocks.count, 1);
  // Slots still handed out go with their blocks.
  record_pool_clear(&pool);
  EXPECT_EQ(pool.blocks.data, nullptr);
  EXPECT_EQ(pool.blocks.count, 0);
  EXPECT_EQ(pool.blocks.capacity, 0);
  EXPECT_EQ(pool.free_head, nullptr);
  ASSERT_NE(record_pool_alloc(&pool), nullptr);
  EXPECT_EQ(pool.blocks.count, 1) << "the cleared pool refills on its next take";
  record_pool_clear(&pool);
}

TEST(RecordPool, ThePointerArrayReservesOnlyWhenItMustAndKeepsItsLeadingPointers) {
  int x = 0, y = 0;
  struct Case {
    const char* what;
    int32_t capacity_before;
    int32_t n;
    bool result;
    int32_t capacity_after;
    bool storage_after;
  };
  const Case cases[] = {
      {"the same capacity", 4, 4, true, 4, true},
      {"a smaller one: no shrinking", 4, 2, true, 4, true},
      {"zero frees the storage", 4, 0, true, 0, false},
      {"a larger one grows", 4, 9, true, 9, true},
      {"past what can be addressed", 4, 0x40000000, false, 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtrArray a;
    ASSERT_TRUE(ptr_array_reserve(&a, c.capacity_before, 0));
    a.data[0] = &x;
    a.data[1] = &y;
    a.count = 2;
    EXPECT_EQ(ptr_array_reserve(&a, c.n, a.count), c.result);
    EXPECT_EQ(a.capacity, c.capacity_after);
    EXPECT_EQ(a.data != nullptr, c.storage_after);
    if (c.storage_after) {
      EXPECT_EQ(a.data[0], &x);
      EXPECT_EQ(a.data[1], &y);
    }
    EXPECT_EQ(a.count, 2);
    delete[] a.data;
  }
  PtrArray grown;
  for (int i = 0; i < 4; ++i) ptr_array_push(&grown, &x);
  EXPECT_EQ(grown.capacity, 7);
  EXPECT_EQ(grown.count, 4);
  delete[] grown.data;
}

}  // namespace
}  // namespace vantor
