// The pool of matrix records the render support code borrows from: 32,768
// records, each with a 4x4 matrix, linked in one free list.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "platform/threads/node_pool.h"

namespace vantor {

struct MatrixRecord {
  MatrixRecord* next = nullptr;
  MatrixRecord* prev = nullptr;
  uint32_t word_a = 0;
  Mat44 matrix;
  uint32_t word_b = 0;
};

inline constexpr int32_t kMatrixRecordCount = 0x8000;

extern NodePool<MatrixRecord> matrix_record_pool;

// count records, each holding the identity, linked in array order, all free.
void matrix_record_pool_construct(NodePool<MatrixRecord>& pool, int32_t count);
// The start-up row: builds the pool (once) and registers the exit thunk that
// frees its records.
void matrix_record_pool_init();

}  // namespace vantor
