// The cell bucket index: sphere records sorted by the cell of a uniform grid
// over the play field, so that everything near a point is one run of
// records. The grid's layout is shared by every index and follows the play
// field; an index lays its storage out again when the field changes.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class ShapedKind;

struct BucketGrid {
  float half_size[3] = {};  // the field's extents plus the margin
  float full_size[3] = {};
  int32_t cells[3] = {};
  uint32_t cell_total = 0;  // cells_x * cells_y * cells_z + 1
};
extern BucketGrid bucket_grid;
// Cells per unit of length along x, y and z (a setting nothing writes).
extern float bucket_cell_scale[3];

struct BucketRecord {
  uint32_t cell = 0;
  Vec4 position;
  float radius_sq = 0.0f;
  float value = 0.0f;
};
static_assert(sizeof(BucketRecord) == 28);

inline constexpr uint32_t kBucketRecordLimit = 4096;

struct CellBucketIndex {
  CellBucketIndex() = default;
  ~CellBucketIndex();
  CellBucketIndex(const CellBucketIndex&) = delete;
  CellBucketIndex& operator=(const CellBucketIndex&) = delete;

  uint8_t* buffer = nullptr;  // the one owned block
  BucketRecord* sorted = nullptr;
  uint32_t* cell_starts = nullptr;
  uint32_t record_count = 0;
  BucketRecord* records = nullptr;
  uint32_t* cell_counts = nullptr;
  const ShapedKind* layout_field = nullptr;
  // The cell total the storage was carved for (the shared layout may move
  // on with another index).
  uint32_t storage_cell_total = 0;
};

void bucket_index_reset(CellBucketIndex* index);
// 1 ready; 0 without a play field or while the storage could not be made
// (a later prepare tries again).
uint32_t bucket_index_prepare(CellBucketIndex* index);
// 1 added; 0 full, unprepared, or a cell outside the grid.
uint32_t bucket_index_add_cell(CellBucketIndex* index, uint32_t cell, const Vec4* position, float radius, float value);
// A record for every cell the sphere's box covers: 0 when the index filled
// up on the way (the records added stay), else 1.
uint32_t bucket_index_add_sphere(CellBucketIndex* index, const Vec4* position, float radius, float value);
// Counting sort by cell: afterwards cell c's records are sorted[starts[c]]
// up to sorted[starts[c + 1]], in the order they were added.
void bucket_index_sort(CellBucketIndex* index);

// The shared layout from the play field's extents (nothing without one).
void bucket_grid_layout();
int32_t bucket_cell_of_point(const Vec4* point);
void bucket_cell_range(const Vec4* centre, float radius, int32_t* start, int32_t* count_x, int32_t* count_y,
                       int32_t* count_z);

}  // namespace vantor
