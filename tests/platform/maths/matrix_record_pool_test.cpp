// The matrix record pool: every record free in one list in array order,
// each holding the identity; the start-up row builds it once and its exit
// thunk frees it.
#include <gtest/gtest.h>

#include "platform/maths/matrix_record_pool.h"
#include "platform/system/exit_table.h"

namespace vantor {
namespace {

TEST(MatrixRecordPool, EveryRecordIsFreeInArrayOrderWithTheIdentity) {
  NodePool<MatrixRecord> pool;
  matrix_record_pool_construct(pool, kMatrixRecordCount);
  EXPECT_EQ(pool.capacity, kMatrixRecordCount);
  EXPECT_EQ(pool.free_count, kMatrixRecordCount);
  ASSERT_EQ(pool.free_head, pool.base);
  EXPECT_EQ(pool.base[0].prev, nullptr);
  int32_t walked = 0;
  for (const MatrixRecord* r = pool.free_head; r != nullptr; r = r->next, ++walked) {
    ASSERT_EQ(r, pool.base + walked);
    if (r->next) { ASSERT_EQ(r->next->prev, r); }
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) ASSERT_EQ(r->matrix.m[i][j], i == j ? 1.0f : 0.0f) << walked;
  }
  EXPECT_EQ(walked, kMatrixRecordCount);
}

TEST(MatrixRecordPool, TheStartUpRowBuildsOnceAndItsThunkFreesTheRecords) {
  matrix_record_pool_init();
  MatrixRecord* const first = matrix_record_pool.base;
  ASSERT_NE(first, nullptr);
  matrix_record_pool_init();
  EXPECT_EQ(matrix_record_pool.base, first);
  exit_thunks_run();
  EXPECT_EQ(matrix_record_pool.base, nullptr);
  EXPECT_EQ(matrix_record_pool.free_count, 0);
}

}  // namespace
}  // namespace vantor
