/*
 * Sets up, empties and reads a uniform grid whose cells hold items in lane groups borrowed from
 * one shared block pool. Sizing comes first, then every frame begins by clearing the cells' counts
 * and rewinding the pool, after which insertions append a copy to each cell a sphere's box
 * touches. A cell's header packs a size class above a count, and that count alone decides which
 * lanes are live, so blocks are reused without being wiped. Cells borrow their blocks and the pool
 * owns them, so a header must never count items in a block the pool has freed or may hand out
 * again.
 */
#include "render/sim/item_grid.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/system/exit_table.h"
#include "render/sim/item_grid_insert.h"
#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;
using namespace item_grid_detail;

ItemGrid mesh_item_grid;
ItemBlockPool item_block_pool;

namespace {

// Rounding up counts a partly covered last cell whole. A box with no extent on an axis gets 0
// cells there, and every lookup then falls outside.
int32_t axis_cells(float low, float high) { return int32_t(std::ceil((high - low) * sc::kGridResolution)); }

// ((high + low) - cells x C) x H, formed as a fused multiply-subtract.
float axis_origin(int32_t cells, float low, float high) {
  return -std::fma(float(cells), sc::kGridCellEdge, -(high + low)) * sc::kGridCentring;
}

uint32_t fail_next = 0;

}  // namespace

ItemGrid::~ItemGrid() { item_grid_release(this); }

namespace {
// ItemBlockPool declares no destructor, so its class records and blocks are given back here along
// with the grid's arrays.
void item_grid_globals_exit() {
  item_grid_release(&mesh_item_grid);
  item_block_pool_release(&item_block_pool);
}
}  // namespace

void item_grid_globals_init() {
  // Constructing puts empty arrays over whatever the grid holds, so its storage is given back
  // first.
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
  g->keep_items = false;
}

void item_grid_init(ItemGrid* g, const Vec4* low, const Vec4* high) {
  g->item_count = 0;
  g->cells_x = axis_cells(low->x, high->x);
  // The origin depends on the cell count just computed for its axis, so the count has to come
  // first.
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

// The blocks that cell_blocks points to are not freed here, as they belong to the pool.
void item_grid_release(ItemGrid* g) {
  pow2_array_release(&g->cell_blocks);
  pow2_array_release(&g->cell_headers);
  pow2_array_release(&g->cell_reach);
  pow2_array_release(&g->touched);
  pow2_array_release(&g->items);
  g->touched_overflow = false;
}

// Rewinding the pool and clearing the counts belong together: a cell still counting items would
// share its block with the next cell given it. Header 0x04000006, class 4 with six items, becomes
// 0x04000000, so the cell's next first item takes an eight-item block at once. All grids draw on
// the same pool, so starting a frame on one also takes back the blocks of any other.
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

namespace item_grid_detail {

GridItemLanes* cell_take_block(ItemGrid* g, int32_t cell) {
  uint32_t& header = g->cell_headers.data[cell];
  GridItemLanes*& block = g->cell_blocks.data[cell];
  const uint32_t h = header;
  const uint32_t c = h >> kClassShift;
  const uint32_t n = h & kCountMask;
  // A cell new to the frame takes at least class 3. A full class 3 block with four items moves to
  // class 4: one lane group is copied and the header becomes 0x04000005, the fifth slot being the
  // caller's to fill.
  const uint32_t taken = n == 0 ? (c > kFirstClass ? c : kFirstClass) : c + 1;
  GridItemLanes* fresh = item_block_alloc(&item_block_pool, int32_t(taken));
  // Neither the header nor the block pointer has changed yet, so a failure leaves the cell's
  // earlier items readable.
  if (!fresh) return nullptr;
  if (n == 0) {
    // The flag may be left from an earlier frame. It is cleared before the caller sets it for an
    // item with a reach, and only on the first item, so later ones cannot erase it.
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

#if defined(__SSE2__)
void near_copies_failed(ItemGrid* g, std::size_t spans, std::size_t j) {
  uint32_t stored = 0;
  // Repeats the copy loop's walk over the subsets of the spanned axes' bits. For spans 5 the steps
  // are 0, 1, 4, 5, so a failure at 4 means two of four copies were stored and item_count drops by
  // two.
  for (std::size_t k = 0; k != j; k = (k - spans) & spans) ++stored;
  const uint32_t total = near_cell_count(spans);
  if (stored > 0) {
    g->item_count -= total - stored;
  } else {
    // No lane refers to the item's index, so the next item may take it. Had one copy gone in, the
    // index would have to stay used.
    g->items.count -= 1;
    g->item_count -= total;
  }
}
#endif

}  // namespace item_grid_detail

// Counts the slot in the cell's header only; neither item_count nor the frame's item list moves.
GridItemSlot item_grid_cell_append(ItemGrid* g, int32_t cell) {
  GridItemSlot slot;
  if (cell_append(g, cell_arrays(g), cell, &slot)) g->cell_reach.data[cell] = 1;
  return slot;
}

int32_t item_grid_insert(ItemGrid* g, uint32_t kind, const Vec4* p, float r, float s, const Vec4* a, const Vec4* b,
                         float pa, float pb, uint32_t tag) {
  return item_grid_detail::insert(g, kind, p, r, s, a, b, pa, pb, tag);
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
  // The mask drops the fourth lane, which compares the point's w with the origin's x. A NaN
  // coordinate floors to the low end and so counts as outside.
  if ((_mm_movemask_ps(_mm_castsi128_ps(inside)) & 7) != 7) return nullptr;
  alignas(16) int32_t axis[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(axis), at);
  // With 10 cells along x and 5 along y, axis cells 3, 2, 1 give 3 + 10 * (2 + 5 * 1) = 73.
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
  // Item 11 lies in lane group 1, lane 3.
  return g->items.data[g->cell_blocks.data[cell][k / 8].item[k % 8]];
}

GridItemLanes* item_block_alloc(ItemBlockPool* pool, int32_t c) {
  try {
    // A class's place in the array is its size, so the missing smaller ones are made too: asking
    // an empty pool for class 3 adds records of 1, 2 and 4 items and takes from entry 2. Records
    // made before a failure stay, and a later call carries on from them.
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
  // Blocks below used are out this frame and the rest are free. A new block is pushed only when
  // none is free, so it lands at index used and the increment below fits both paths.
  if (r->used < uint32_t(r->blocks.count)) {
    block = r->blocks.data[r->used];
  } else {
    // Only a new block uses up a requested failure; reused ones never reach this test.
    if (fail_next > 0) {
      --fail_next;
      return nullptr;
    }
    block = new (std::nothrow) GridItemLanes[lane_groups(r->items_per_block)];
    if (!block) return nullptr;
    try {
      pow2_array_push(&r->blocks, &block);
    } catch (const std::bad_alloc&) {
      // The class does not own the block until the push succeeds, so it is freed here and used
      // stays as it was.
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
  // The records are reached through the classes array, so they go before its storage does.
  item_block_pool_clear(pool);
  pow2_array_release(&pool->classes);
}

}  // namespace vantor
