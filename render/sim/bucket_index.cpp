/*
 * Files spheres under the cells of a uniform grid laid over the play field, so that a cell's
 * records can be read as one run. Prepare lays out the grid and carves one allocation into four
 * tables, the adds append records up to a limit, and sort orders them by cell into a second table.
 * The grid is global while each index owns its storage. Prepare must come before the adds, the
 * sort after them, and a reset before a fresh set.
 */
#include "render/sim/bucket_index.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "core/bases/shaped_kind.h"
#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;

BucketGrid bucket_grid;
float bucket_cell_scale[3] = {sc::kBucketCellScale, sc::kBucketCellScale, sc::kBucketCellScale};

namespace {

// Truncation toward zero, saturating; NaN gives 0.
int32_t truncate_s32(float v) {
  if (std::isnan(v)) return 0;
  // Converting a float outside the integer's range is undefined, and 2147483647.0f is really
  // 2147483648, so equality must saturate too.
  if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

constexpr uint64_t kRecordBytes = uint64_t(kBucketRecordLimit) * sizeof(BucketRecord);

void carve(CellBucketIndex* x, uint32_t total) {
  uint8_t* p = x->buffer;
  x->sorted = reinterpret_cast<BucketRecord*>(p);
  p += kRecordBytes;
  x->cell_starts = reinterpret_cast<uint32_t*>(p);
  p += uint64_t(total) * 4;
  x->records = reinterpret_cast<BucketRecord*>(p);
  p += kRecordBytes;
  x->cell_counts = reinterpret_cast<uint32_t*>(p);
  x->storage_cell_total = total;
}

void release(CellBucketIndex* x) {
  delete[] x->buffer;
  x->buffer = nullptr;
  x->sorted = x->records = nullptr;
  x->cell_starts = x->cell_counts = nullptr;
  x->storage_cell_total = 0;
}

// Checks nothing: callers must already have tested the record limit and the cell.
void put(CellBucketIndex* x, uint32_t cell, const Vec4* p, float r, float v) {
  BucketRecord& rec = x->records[x->record_count++];
  rec.cell = cell;
  rec.position = *p;
  rec.radius_sq = r * r;
  rec.value = v;
}

}  // namespace

CellBucketIndex::~CellBucketIndex() { release(this); }

void bucket_grid_layout() {
  const ShapedKind* field = play_field_shape;
  if (!field) return;
  const float e[3] = {field->bounds.x, field->bounds.y, field->bounds.z};
  BucketGrid& g = bucket_grid;
  for (int i = 0; i < 3; ++i) {
    g.half_size[i] = e[i] + sc::kBucketMargin;
    g.full_size[i] = g.half_size[i] * sc::kBucketFullFactor;
    g.cells[i] = truncate_s32(std::fma(bucket_cell_scale[i], g.full_size[i], sc::kBucketRounding));
  }
  // The extra cell takes no records; after a sort its start equals the record count, so cell c
  // always ends at the start of c + 1.
  g.cell_total = uint32_t(g.cells[0]) * uint32_t(g.cells[1]) * uint32_t(g.cells[2]) + 1u;
}

int32_t bucket_cell_of_point(const Vec4* p) {
  const BucketGrid& g = bucket_grid;
  const float v[3] = {p->x, p->y, p->z};
  int32_t c[3];
  for (int i = 0; i < 3; ++i) {
    // Truncation goes toward zero, so scaled values between -1 and 0 still land in cell 0.
    c[i] = truncate_s32((v[i] + g.half_size[i]) * bucket_cell_scale[i]);
    if (c[i] < 0) return -1;
  }
  if (c[0] >= g.cells[0] || c[1] >= g.cells[1] || c[2] >= g.cells[2]) return -1;
  // x runs fastest, then y, then z: in a grid 10 wide and 8 high, cell (3,2,1) is 3 + 10 * (2 + 8
  // * 1) = 103.
  return c[0] + g.cells[0] * (c[1] + g.cells[1] * c[2]);
}

void bucket_cell_range(const Vec4* p, float r, int32_t* start, int32_t* count_x, int32_t* count_y, int32_t* count_z) {
  const BucketGrid& g = bucket_grid;
  const float v[3] = {p->x, p->y, p->z};
  int32_t lo[3], n[3];
  for (int i = 0; i < 3; ++i) {
    const float s = v[i] + g.half_size[i];
    const float below = float(double(s) - double(r));
    const float above = float(double(s) + double(r));
    const int32_t top = std::max(g.cells[i] - 1, 0);
    lo[i] = std::min(std::max(truncate_s32(below * bucket_cell_scale[i]), 0), top);
    const int32_t hi = truncate_s32(above * bucket_cell_scale[i]);
    // The end is exclusive: a scaled span from 2.3 to 4.6 gives lo 2, end 5 and three cells. A
    // saturated hi is caught first because adding 1 would overflow.
    const int32_t end = hi == std::numeric_limits<int32_t>::max() ? top : std::min(std::max(hi + 1, 0), top);
    n[i] = end - lo[i];
  }
  *start = lo[0] + g.cells[0] * (lo[1] + g.cells[1] * lo[2]);
  *count_x = n[0];
  *count_y = n[1];
  *count_z = n[2];
}

void bucket_index_reset(CellBucketIndex* x) { x->record_count = 0; }

uint32_t bucket_index_prepare(CellBucketIndex* x) {
  const ShapedKind* field = play_field_shape;
  if (!field) return 0;
  // The field is compared by address, so new bounds on the same object do not cause a new layout.
  // Needing a buffer as well makes a failed allocation be tried again on the next call.
  if (x->layout_field == field && x->buffer) return 1;
  x->layout_field = field;
  bucket_grid_layout();
  release(x);
  // The records went with the old storage: a sort must not read the new
  // block's unwritten cells.
  x->record_count = 0;
  const uint64_t cells = uint64_t(uint32_t(bucket_grid.cells[0])) * uint32_t(bucket_grid.cells[1]) *
                         uint32_t(bucket_grid.cells[2]);
  // A layout past 32 bits of cells is an allocation that cannot be made.
  if (bucket_grid.cells[0] < 0 || bucket_grid.cells[1] < 0 || bucket_grid.cells[2] < 0 || cells >= 0xFFFFFFFFull)
    return 0;
  // Eight bytes a cell pay for the two count tables. The other 28672 * 8 = 229376 bytes must hold
  // both record tables, so they depend on the record size and limit.
  const uint64_t bytes = (cells + 1 + 28672u) * 8u;
  x->buffer = new (std::nothrow) uint8_t[bytes];
  if (!x->buffer) return 0;
  carve(x, uint32_t(cells + 1));
  return 1;
}

uint32_t bucket_index_add_cell(CellBucketIndex* x, uint32_t cell, const Vec4* p, float r, float v) {
  if (x->record_count >= kBucketRecordLimit || !x->buffer) return 0;
  // The sort indexes its tables with the cell.
  if (cell >= x->storage_cell_total - 1u) return 0;
  put(x, cell, p, r, v);
  return 1;
}

uint32_t bucket_index_add_sphere(CellBucketIndex* x, const Vec4* p, float r, float v) {
  if (x->record_count >= kBucketRecordLimit || !x->buffer) return 0;
  // A centre outside the grid adds nothing yet counts as success, even if the sphere reaches
  // inside. Zero means no storage or no room, and records put before the limit was hit remain.
  if (bucket_cell_of_point(p) == -1) return 1;
  int32_t start, nx, ny, nz;
  bucket_cell_range(p, r, &start, &nx, &ny, &nz);
  if (nz <= 0) return 1;
  const int64_t cx = bucket_grid.cells[0], cxy = int64_t(bucket_grid.cells[0]) * bucket_grid.cells[1];
  for (int32_t z = 0; z < nz; ++z)
    for (int32_t y = 0; y < ny; ++y)
      for (int32_t xx = 0; xx < nx; ++xx) {
        if (x->record_count >= kBucketRecordLimit) return 0;
        const int64_t c = start + xx + cx * y + cxy * z;
        // Tested against this index's own storage, because the global grid may have been laid out
        // again since it was carved.
        if (c < 0 || uint64_t(c) + 1u >= x->storage_cell_total) continue;
        put(x, uint32_t(c), p, r, v);
      }
  return 1;
}

void bucket_index_sort(CellBucketIndex* x) {
  if (!x->buffer) return;
  const uint32_t total = x->storage_cell_total;
  std::memset(x->cell_counts, 0, size_t(total) * 4);
  std::memset(x->cell_starts, 0, size_t(total) * 4);
  for (uint32_t i = 0; i < x->record_count; ++i) ++x->cell_counts[x->records[i].cell];
  uint32_t sum = 0;
  for (uint32_t c = 0; c < total; ++c) {
    const uint32_t n = x->cell_counts[c];
    // Counts of 2, 0, 1, 0 become starts of 0, 2, 2, 3.
    x->cell_starts[c] = sum;
    x->cell_counts[c] = sum;
    sum += n;
  }
  for (uint32_t i = 0; i < x->record_count; ++i) {
    const BucketRecord& r = x->records[i];
    // The counts now act as write cursors and finish at each cell's end. Walking the records in
    // order keeps those of one cell in the order they were added.
    x->sorted[x->cell_counts[r.cell]++] = r;
  }
}

}  // namespace vantor
