#include "render/sim/item_grid.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/system/exit_table.h"
#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;

ItemGrid mesh_item_grid;
ItemBlockPool item_block_pool;

namespace {

int32_t axis_cells(float low, float high) { return int32_t(std::ceil((high - low) * sc::kGridResolution)); }

// ((high + low) - cells x C) x H, formed as a fused multiply-subtract.
float axis_origin(int32_t cells, float low, float high) {
  return -std::fma(float(cells), sc::kGridCellEdge, -(high + low)) * sc::kGridCentring;
}

#if !defined(__SSE2__)
// floor(v) as s32, saturating; NaN gives the lowest value. Inside the
// 32-bit range the value truncates exactly and steps down when it lay
// below its truncation; outside it (or NaN) so does its floor.
int32_t cell_floor(float v) {
  if (!(v > -2147483648.0f)) return INT32_MIN;
  if (v >= 2147483648.0f) return INT32_MAX;
  const int32_t t = int32_t(v);
  return float(t) > v ? t - 1 : t;
}
#endif

// The cells, unclamped, of the low and high corners of the sphere's box on
// each axis (the fourth lane is not used). Single sums: the exact sum of
// two singles rounds to the same single whether or not it is first rounded
// to double.
#if defined(__SSE2__)
// floor four lanes at a time. The value is first held inside the 32-bit
// range (NaN to its low end): a cell past either end of the range lies as
// far outside the grid as the saturated one. Then the truncation and a
// step down where it lay above the value.
inline __m128i cell_floor4(__m128 v) {
  // max answers its second operand for a NaN.
  const __m128 held = _mm_min_ps(_mm_max_ps(v, _mm_set1_ps(-2147483648.0f)), _mm_set1_ps(2147483520.0f));
  const __m128i t = _mm_cvttps_epi32(held);
  return _mm_add_epi32(t, _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), held)));
}

// The box's corners' cells, the fourth lane left over from the positions'.
[[gnu::always_inline]] inline void box_cells4(const Vec4* p, float r, const Vec4* origin, __m128i* lo, __m128i* hi) {
  const __m128 centre = _mm_loadu_ps(&p->x);
  const __m128 corner = _mm_loadu_ps(&origin->x);
  const __m128 radius = _mm_set1_ps(r), resolution = _mm_set1_ps(sc::kGridResolution);
  *lo = cell_floor4(_mm_mul_ps(_mm_sub_ps(_mm_sub_ps(centre, radius), corner), resolution));
  *hi = cell_floor4(_mm_mul_ps(_mm_sub_ps(_mm_add_ps(centre, radius), corner), resolution));
}
#else
void box_cells(const Vec4* p, float r, const Vec4* origin, int32_t* lo, int32_t* hi) {
  const float centre[3] = {p->x, p->y, p->z};
  const float corner[3] = {origin->x, origin->y, origin->z};
  for (int axis = 0; axis < 3; ++axis) {
    lo[axis] = cell_floor(((centre[axis] - r) - corner[axis]) * sc::kGridResolution);
    hi[axis] = cell_floor(((centre[axis] + r) - corner[axis]) * sc::kGridResolution);
  }
}
#endif

constexpr uint32_t kCountMask = 0x00FFFFFFu;
constexpr int kClassShift = 24;
// A cell's first block holds four items.
constexpr uint32_t kFirstClass = 3;

uint32_t fail_next = 0;

}  // namespace

ItemGrid::~ItemGrid() { item_grid_release(this); }

namespace {
void item_grid_globals_exit() {
  item_grid_release(&mesh_item_grid);
  item_block_pool_release(&item_block_pool);
}
}  // namespace

void item_grid_globals_init() {
  item_grid_release(&mesh_item_grid);
  item_grid_construct(&mesh_item_grid);
  exit_thunk_register(&item_grid_globals_exit, "mesh_item_grid");
}

void item_grid_construct(ItemGrid* g) {
  g->cells_x = g->cells_y = g->cells_z = 0;
  g->origin = Vec4{};
  g->item_count = 0;
  g->cell_blocks = Pow2Array<GridItemLanes*>{};
  g->cell_headers = Pow2Array<uint32_t>{};
  g->cell_reach = Pow2Array<uint8_t>{};
  g->items = Pow2Array<GridItem>{};
  g->touched = Pow2Array<int32_t>{};
  g->touched_overflow = false;
}

void item_grid_init(ItemGrid* g, const Vec4* low, const Vec4* high) {
  g->item_count = 0;
  g->cells_x = axis_cells(low->x, high->x);
  g->origin.x = axis_origin(g->cells_x, low->x, high->x);
  g->cells_y = axis_cells(low->y, high->y);
  g->origin.y = axis_origin(g->cells_y, low->y, high->y);
  g->cells_z = axis_cells(low->z, high->z);
  g->origin.z = axis_origin(g->cells_z, low->z, high->z);
  g->origin.w = 0.0f;
  const int32_t n = g->cells_x * g->cells_y * g->cells_z;
  pow2_array_resize(&g->cell_blocks, n);
  g->cell_blocks.count = n;
  pow2_array_resize(&g->cell_headers, n);
  g->cell_headers.count = n;
  pow2_array_resize(&g->cell_reach, n);
  g->cell_reach.count = n;
  // The pool's blocks go below: no header may still count items in them.
  for (int32_t i = 0; i < n; ++i) g->cell_headers.data[i] = 0;
  // Each touched cell holds at least one of the frame's limited items.
  pow2_array_resize(&g->touched, n < int32_t(sc::kGridItemLimit) ? n : int32_t(sc::kGridItemLimit));
  g->touched.count = 0;
  g->touched_overflow = false;
  // No frame holds more items than copies.
  pow2_array_resize(&g->items, int32_t(sc::kGridItemLimit));
  g->items.count = 0;
  item_block_pool_clear(&item_block_pool);
}

void item_grid_release(ItemGrid* g) {
  pow2_array_release(&g->cell_blocks);
  pow2_array_release(&g->cell_headers);
  pow2_array_release(&g->cell_reach);
  pow2_array_release(&g->touched);
  pow2_array_release(&g->items);
  g->touched_overflow = false;
}

void item_grid_begin_frame(ItemGrid* g) {
  g->item_count = 0;
  g->items.count = 0;
  for (int32_t i = 0; i < item_block_pool.classes.count; ++i)
    if (ItemBlockClass* r = item_block_pool.classes.data[i]) r->used = 0;
  // The counts go; each cell keeps the class its block reached.
  uint32_t* headers = g->cell_headers.data;
  if (g->touched_overflow) {
    const int32_t n = g->cell_headers.count;
    for (int32_t i = 0; i < n; ++i) headers[i] &= ~kCountMask;
  } else {
    const int32_t* cells = g->touched.data;
    const int32_t n = g->touched.count;
    for (int32_t i = 0; i < n; ++i) headers[cells[i]] &= ~kCountMask;
  }
  g->touched.count = 0;
  g->touched_overflow = false;
}

namespace {

// One more slot in the cell: the frame's first takes a block, a full one
// grows; null when no block could be had.
// The lane groups of n items.
inline uint32_t lane_groups(uint32_t n) { return (n + 7) / 8; }

// The per-cell arrays an insertion writes, read once for all its cells.
struct CellArrays {
  uint32_t* headers;
  GridItemLanes** blocks;
  uint8_t* reach;
};

inline CellArrays cell_arrays(ItemGrid* g) { return {g->cell_headers.data, g->cell_blocks.data, g->cell_reach.data}; }

// A group's first slot asks for the next group to be written: the workers
// read the blocks last frame, and an object's next item mostly goes to a
// cell that another object has just filled.
[[gnu::always_inline]] inline void prefetch_next_group(const GridItemLanes* lanes, uint32_t n, uint32_t size) {
  if ((n & 7) == 0 && n + 8 < size) {
    const char* next = reinterpret_cast<const char*>(&lanes[n / 8 + 1]);
    for (size_t line = 0; line < sizeof(GridItemLanes); line += 64) __builtin_prefetch(next + line, 1);
  }
}

// The cell takes a block: the frame's first item one of the class the cell
// last reached, so that a cell as full as before fills without growing; a
// full block grows, the old one counted as used until the next frame.
// Answers the block, its header counting the item, or null when no block
// could be had (the cell then unchanged). Out of line: the copies' loop
// keeps fewer registers for it.
[[gnu::noinline]] GridItemLanes* cell_take_block(ItemGrid* g, int32_t cell) {
  uint32_t& header = g->cell_headers.data[cell];
  GridItemLanes*& block = g->cell_blocks.data[cell];
  const uint32_t h = header;
  const uint32_t c = h >> kClassShift;
  const uint32_t n = h & kCountMask;
  const uint32_t taken = n == 0 ? (c > kFirstClass ? c : kFirstClass) : c + 1;
  GridItemLanes* fresh = item_block_alloc(&item_block_pool, int32_t(taken));
  if (!fresh) return nullptr;
  if (n == 0) {
    g->cell_reach.data[cell] = 0;
    if (g->touched.count < g->touched.capacity) g->touched.data[g->touched.count++] = cell;
    else g->touched_overflow = true;
  } else {
    for (uint32_t i = 0, groups = lane_groups(n); i < groups; ++i) fresh[i] = block[i];
  }
  block = fresh;
  header = (taken << kClassShift) | (n + 1);
  prefetch_next_group(fresh, n, 1u << (taken - 1));
  return fresh;
}

// False when no block could be had (the slot is then not written).
[[gnu::always_inline]] inline bool cell_append(ItemGrid* g, const CellArrays& at, int32_t cell, GridItemSlot* slot) {
  uint32_t& header = at.headers[cell];
  const uint32_t h = header;
  const uint32_t c = h >> kClassShift;
  const uint32_t n = h & kCountMask;
  // The block's size. A cell that never held an item has class 0 and no
  // count: its shift, masked as the processor does, does not matter.
  const uint32_t size = 1u << ((c - 1) & 31);
  GridItemLanes* lanes;
  // One test for both: no count yet (it wraps), or a full block.
  if (n - 1 >= size - 1) [[unlikely]] {
    lanes = cell_take_block(g, cell);
    if (!lanes) return false;
  } else {
    // Below the block's size the count never reaches the class bits.
    header = h + 1;
    lanes = at.blocks[cell];
    prefetch_next_group(lanes, n, size);
  }
  *slot = GridItemSlot{&lanes[n / 8], n & 7};
  return true;
}

// The box's first and last cells on each axis, clamped to the grid; false
// when it lies wholly outside the grid on some axis.
#if defined(__SSE2__)
[[gnu::always_inline]] inline bool box_span(const ItemGrid* g, const Vec4* p, float r, int32_t* first,
                                            int32_t* last) {
  __m128i lo, hi;
  box_cells4(p, r, &g->origin, &lo, &hi);
  // The three counts in one load; the fourth lane (the origin's x) is not used.
  static_assert(offsetof(ItemGrid, cells_y) == offsetof(ItemGrid, cells_x) + 4 &&
                offsetof(ItemGrid, cells_z) == offsetof(ItemGrid, cells_x) + 8 &&
                offsetof(ItemGrid, origin) == offsetof(ItemGrid, cells_x) + 12);
  const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&g->cells_x));
  const __m128i top = _mm_sub_epi32(cells, _mm_set1_epi32(1));
  // Past the grid: the low cell at or above the count, or the high one below 0.
  const __m128i inside = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), hi), _mm_cmpgt_epi32(cells, lo));
  if ((_mm_movemask_ps(_mm_castsi128_ps(inside)) & 7) != 7) return false;
  const __m128i low_end = _mm_andnot_si128(_mm_srai_epi32(lo, 31), lo);
  const __m128i above = _mm_cmpgt_epi32(hi, top);
  const __m128i high_end = _mm_or_si128(_mm_andnot_si128(above, hi), _mm_and_si128(above, top));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(first), low_end);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(last), high_end);
  return true;
}
#else
inline bool box_span(const ItemGrid* g, const Vec4* p, float r, int32_t* first, int32_t* last) {
  const int32_t cells[3] = {g->cells_x, g->cells_y, g->cells_z};
  int32_t lo[4], hi[4];
  box_cells(p, r, &g->origin, lo, hi);
  for (int axis = 0; axis < 3; ++axis) {
    if (lo[axis] >= cells[axis] || hi[axis] < 0) return false;
    first[axis] = lo[axis] > 0 ? lo[axis] : 0;
    last[axis] = hi[axis] < cells[axis] - 1 ? hi[axis] : cells[axis] - 1;
  }
  return true;
}
#endif

// How the box's walk steps from cell to cell.
struct CopySteps {
  int32_t span_x, span_y, row_step, layer_step;
};

// The item's copies into the box's cells from its first, row by row;
// answers how many were stored, fewer than asked when a block could not be
// had.
template <bool Reach>
[[gnu::always_inline]] inline uint32_t store_copies(ItemGrid* g, const CellArrays& at, int32_t cell, uint32_t copies,
                                                    const CopySteps& steps, const float* v, uint32_t kind,
                                                    uint32_t index) {
  // A negative radius can leave the box without cells.
  if (copies == 0) return 0;
  uint32_t left = copies;
  int32_t y_left = steps.span_y;
  for (;;) {
    // A row's cells follow one another.
    const int32_t row_end = cell + steps.span_x;
    for (;; ++cell) {
      GridItemSlot slot;
      if (!cell_append(g, at, cell, &slot)) [[unlikely]]
        return copies - left;
      if constexpr (Reach) at.reach[cell] = 1;
      GridItemLanes& lanes = *slot.lanes;
      const uint32_t i = slot.lane;
      lanes.x[i] = v[0];
      lanes.y[i] = v[1];
      lanes.z[i] = v[2];
      lanes.w[i] = v[3];
      lanes.strength[i] = v[4];
      lanes.reach[i] = v[5];
      lanes.kind[i] = kind;
      lanes.item[i] = index;
      if (--left == 0) return copies;
      if (cell == row_end) break;
    }
    // The next row's first cell, or the next layer's.
    const bool next_layer = y_left == 0;
    cell += next_layer ? steps.layer_step : steps.row_step;
    y_left = next_layer ? steps.span_y : y_left - 1;
  }
}

}  // namespace

GridItemSlot item_grid_cell_append(ItemGrid* g, int32_t cell) {
  GridItemSlot slot;
  if (cell_append(g, cell_arrays(g), cell, &slot)) g->cell_reach.data[cell] = 1;
  return slot;
}

int32_t item_grid_insert(ItemGrid* g, uint32_t kind, const Vec4* p, float r, float s, const Vec4* a, const Vec4* b,
                         float pa, float pb, uint32_t tag) {
  const uint32_t held = g->item_count;
  if (held >= sc::kGridItemLimit) return kItemGridFull;
  int32_t first[4], last[4];
  if (!box_span(g, p, r, first, last)) return kItemGridOutside;
  // The item goes whole into the frame's list once; each cell's lanes take
  // what the node pass reads and the item's index there. The count below
  // the limit leaves the list room, and it counts the item once stored.
  const uint32_t index = uint32_t(g->items.count);
  GridItem& item = g->items.data[index];
  item.position = *p;
  item.param_a = pa;
  item.param_b = pb;
  item.colour_a = *a;
  item.colour_b = *b;
  item.strength = s;
  item.kind = kind;
  item.tag = tag;
  item.radius_sq = r * r;
  // The box's cells in z, y, x order: the cell's index steps by one along
  // a row, then to the next row's or layer's first cell.
  const int32_t row = g->cells_x, layer = g->cells_x * g->cells_y;
  const int32_t span_x = last[0] - first[0], span_y = last[1] - first[1], span_z = last[2] - first[2];
  // A negative radius can turn the box inside out: it then holds no cell,
  // and its spans must not reach the count below as huge unsigned ones.
  if ((span_x | span_y | span_z) < 0) return kItemGridStored;
  // A box within the grid holds no more cells than the grid: 32 bits hold it.
  const uint32_t total = uint32_t(span_x + 1) * uint32_t(span_y + 1) * uint32_t(span_z + 1);
  const int32_t row_step = row - span_x, layer_step = layer - row * span_y - span_x;
  // The copies the frame's limit leaves room for: the one that reaches it
  // is stored, then the grid is full. The counts are written once, after.
  const uint32_t room = sc::kGridItemLimit - held;
  const bool fills = total >= room;
  const uint32_t copies = fills ? room : total;
  const CellArrays at = cell_arrays(g);
  const int32_t cell = first[0] + row * first[1] + layer * first[2];
  const float lane_values[6] = {p->x, p->y, p->z, p->w, s, pa};
  // Few items have a reach: the others leave the cells' flags alone, in a
  // loop of their own.
  const CopySteps steps{span_x, span_y, row_step, layer_step};
  const uint32_t stored = pa > 0.0f ? store_copies<true>(g, at, cell, copies, steps, lane_values, kind, index)
                                    : store_copies<false>(g, at, cell, copies, steps, lane_values, kind, index);
  if (stored > 0) {
    g->items.count = int32_t(index) + 1;
    g->item_count = held + stored;
  }
  if (stored < copies) return kItemGridFull;
  return fills ? kItemGridFull : kItemGridStored;
}

int32_t item_grid_insert_plain(ItemGrid* g, const Vec4* p, float r, float s) {
  const Vec4 zero{};
  return item_grid_insert(g, 0, p, r, s, &zero, &zero, 0.0f, 0.0f, 0);
}

const GridItemLanes* item_grid_cell_get(const ItemGrid* g, const Vec4* q, ItemGridCell* out) {
  *out = ItemGridCell{};
#if defined(__SSE2__)
  // The three axes at once, floored as the insertion's box corners are:
  // a value held at either end of the 32-bit range lies outside the grid
  // as its saturated floor does.
  const __m128i at = cell_floor4(_mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&q->x), _mm_loadu_ps(&g->origin.x)),
                                            _mm_set1_ps(sc::kGridResolution)));
  const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&g->cells_x));
  // Inside on an axis: not below 0 and below the count.
  const __m128i inside = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), at), _mm_cmpgt_epi32(cells, at));
  if ((_mm_movemask_ps(_mm_castsi128_ps(inside)) & 7) != 7) return nullptr;
  alignas(16) int32_t axis[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(axis), at);
  const int32_t cell = axis[0] + g->cells_x * (axis[1] + g->cells_y * axis[2]);
#else
  const float point[3] = {q->x, q->y, q->z};
  const float origin[3] = {g->origin.x, g->origin.y, g->origin.z};
  const int32_t cells[3] = {g->cells_x, g->cells_y, g->cells_z};
  int32_t at[3];
  for (int axis = 0; axis < 3; ++axis) {
    at[axis] = cell_floor((point[axis] - origin[axis]) * sc::kGridResolution);
    if (at[axis] < 0 || at[axis] >= cells[axis]) return nullptr;
  }
  const int32_t cell = at[0] + g->cells_x * (at[1] + g->cells_y * at[2]);
#endif
  out->lanes = g->cell_blocks.data[cell];
  out->items = g->items.data;
  out->count = g->cell_headers.data[cell] & kCountMask;
  out->reach = out->count > 0 && g->cell_reach.data[cell] != 0;
  return out->lanes;
}

const GridItem& item_grid_cell_item(const ItemGrid* g, int32_t cell, uint32_t k) {
  return g->items.data[g->cell_blocks.data[cell][k / 8].item[k % 8]];
}

GridItemLanes* item_block_alloc(ItemBlockPool* pool, int32_t c) {
  try {
    while (pool->classes.count < c) {
      auto* r = new (std::nothrow) ItemBlockClass;
      if (!r) return nullptr;
      r->items_per_block = 1u << pool->classes.count;
      try {
        pow2_array_push(&pool->classes, &r);
      } catch (const std::bad_alloc&) {
        delete r;
        return nullptr;
      }
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return item_block_class_take(pool->classes.data[c - 1]);
}

GridItemLanes* item_block_class_take(ItemBlockClass* r) {
  GridItemLanes* block = nullptr;
  if (r->used < uint32_t(r->blocks.count)) {
    block = r->blocks.data[r->used];
  } else {
    if (fail_next > 0) {
      --fail_next;
      return nullptr;
    }
    block = new (std::nothrow) GridItemLanes[lane_groups(r->items_per_block)];
    if (!block) return nullptr;
    try {
      pow2_array_push(&r->blocks, &block);
    } catch (const std::bad_alloc&) {
      delete[] block;
      return nullptr;
    }
  }
  r->used += 1;
  // The class's next block, if it has one, is asked for to be written: the
  // workers read it last frame, and its cell's first item comes soon.
  if (r->used < uint32_t(r->blocks.count)) {
    const char* next = reinterpret_cast<const char*>(r->blocks.data[r->used]);
    for (size_t line = 0; line < sizeof(GridItemLanes); line += 64) __builtin_prefetch(next + line, 1);
  }
  return block;
}

void item_block_alloc_fail_next(uint32_t count) { fail_next = count; }

void item_block_class_clear(ItemBlockClass* r) {
  for (int32_t i = 0; i < r->blocks.count; ++i) delete[] r->blocks.data[i];
  pow2_array_release(&r->blocks);
}

void item_block_pool_clear(ItemBlockPool* pool) {
  for (int32_t i = 0; i < pool->classes.count; ++i) {
    ItemBlockClass* r = pool->classes.data[i];
    if (!r) continue;
    item_block_class_clear(r);
    delete r;
    pool->classes.data[i] = nullptr;
  }
  pool->classes.count = 0;
}

void item_block_pool_release(ItemBlockPool* pool) {
  item_block_pool_clear(pool);
  pow2_array_release(&pool->classes);
}

}  // namespace vantor
