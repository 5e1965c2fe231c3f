#include "platform/maths/matrix_record_pool.h"

#include "platform/system/exit_table.h"

namespace vantor {

NodePool<MatrixRecord> matrix_record_pool;

namespace {
// The record array goes; the words are cleared too, so that the pool's own
// destructor has nothing left to free.
void matrix_record_pool_exit() { node_pool_release(matrix_record_pool); }
}  // namespace

void matrix_record_pool_construct(NodePool<MatrixRecord>& pool, int32_t count) {
  node_pool_construct(pool, count);
  for (int32_t i = 0; i < count; ++i) mat44_identity(&pool.base[i].matrix);
}

void matrix_record_pool_init() {
  if (matrix_record_pool.base != nullptr) return;
  matrix_record_pool_construct(matrix_record_pool, kMatrixRecordCount);
  exit_thunk_register(&matrix_record_pool_exit, "matrix_record_pool");
}

}  // namespace vantor
