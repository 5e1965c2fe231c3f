// The item grid: a uniform grid of cells over a cube around the play field,
// holding the frame's spheres of influence cell by cell for the mesh node
// pass, with the pool its cells' item blocks come from.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"
#include "render/sim/pow2_array.h"

namespace vantor {

struct GridItem {
  Vec4 position;
  float param_a = 0.0f;  // the squared reach of a tint item
  float param_b = 0.0f;
  Vec4 colour_a{1.0f, 1.0f, 1.0f, 1.0f};
  Vec4 colour_b{1.0f, 1.0f, 1.0f, 1.0f};
  float strength = 0.0f;
  uint32_t kind = 0;  // the placing object's type number
  uint32_t tag = 0;
  float radius_sq = 0.0f;
};

// Eight of a cell's items side by side: the fields the mesh node pass reads,
// each in its own row of lanes, and where the whole item lies in the
// frame's list. A cell's items fill its lanes in order; lanes past its
// count hold whatever an earlier item left there.
struct alignas(64) GridItemLanes {
  float x[8] = {}, y[8] = {}, z[8] = {}, w[8] = {};
  float strength[8] = {};
  float reach[8] = {};  // param_a
  uint32_t kind[8] = {};
  uint32_t item[8] = {};  // the index in ItemGrid::items
};

// Blocks of 2^j items (in (2^j + 7) / 8 lane groups) handed out again every
// frame.
struct ItemBlockClass {
  uint32_t items_per_block = 0;
  uint32_t used = 0;
  Pow2Array<GridItemLanes*> blocks;  // owned
};

struct ItemBlockPool {
  Pow2Array<ItemBlockClass*> classes;  // entry j: blocks of 2^j items; owned
};

// Cells are numbered x + cells_x * (y + cells_y * z). A header holds the
// cell's size class in its top byte and its item count in the low 24 bits;
// an empty cell keeps the class its block last reached, and its first item
// of a frame takes a new block of that class.
struct ItemGrid {
  ItemGrid() = default;
  ~ItemGrid();
  ItemGrid(const ItemGrid&) = delete;
  ItemGrid& operator=(const ItemGrid&) = delete;

  int32_t cells_x = 0;
  int32_t cells_y = 0;
  int32_t cells_z = 0;
  Vec4 origin;  // the corner with the smallest coordinates
  uint32_t item_count = 0;
  Pow2Array<GridItemLanes*> cell_blocks;
  Pow2Array<uint32_t> cell_headers;
  // Per cell, non-zero when an item of its frame may have a reach (param_a
  // above zero); read only while the cell counts items.
  Pow2Array<uint8_t> cell_reach;
  // Each insertion's item whole, once however many cells hold it, written
  // only while keep_items is set: the frame reads only the lanes, by every
  // node of the cell. Its count goes on either way, as the lanes' item
  // index does.
  Pow2Array<GridItem> items;
  // The cells given items since the headers were last emptied, so that a
  // frame's start empties only those; past its capacity every header is.
  Pow2Array<int32_t> touched;
  bool touched_overflow = false;
  // Whether insertions write their items whole into items (tests that look
  // at the whole items set it; the play never does).
  bool keep_items = false;
};

extern ItemGrid mesh_item_grid;
extern ItemBlockPool item_block_pool;

// The items of one cell this frame; count 0 for an empty cell (whose
// pointer may still be an older frame's block).
struct ItemGridCell {
  const GridItemLanes* lanes = nullptr;
  const GridItem* items = nullptr;  // the grid's list, which the lanes index (kept items only)
  uint32_t count = 0;
  // False when no item of the cell has a reach: none of them can tint.
  bool reach = false;
  // The cell's k-th item whole, while the grid keeps its items.
  const GridItem& item(uint32_t k) const { return items[lanes[k / 8].item[k % 8]]; }
};

// What an insertion answers: the grid is full (or a block could not be
// had) and nothing more goes in this frame; stored in every cell it
// touches; or skipped, its sphere lying wholly outside the grid.
inline constexpr int32_t kItemGridFull = 0;
inline constexpr int32_t kItemGridStored = 1;
inline constexpr int32_t kItemGridOutside = 2;

// Every field zero.
void item_grid_construct(ItemGrid* grid);
// The start-up table's entry: mesh_item_grid constructed; its exit thunk
// releases the grid's arrays and the block pool.
void item_grid_globals_init();
// Sizes the grid over the box of the two corners in whole cells, centred on
// it, sizes the per-cell arrays and empties the block pool. The headers
// are left as they are: a frame's fill starts by emptying every cell.
void item_grid_init(ItemGrid* grid, const Vec4* low, const Vec4* high);
void item_grid_release(ItemGrid* grid);
// Empties every cell for the frame's fill (each keeping its class); the
// pool hands its blocks out again.
void item_grid_begin_frame(ItemGrid* grid);
// A cell's slot: lane `lane` of the lane group.
struct GridItemSlot {
  GridItemLanes* lanes = nullptr;
  uint32_t lane = 0;
};
// One more slot in the cell (the index lies inside the grid): the frame's
// first takes a block, a full one grows; null lanes when no block could be
// had. The caller writes the lanes, so the cell counts as having a reach.
GridItemSlot item_grid_cell_append(ItemGrid* grid, int32_t cell);
// Stores the item in every cell its sphere's bounding box touches, each
// copy counting against the frame's limit; the answers above.
int32_t item_grid_insert(ItemGrid* grid, uint32_t kind, const Vec4* position, float radius, float strength,
                         const Vec4* colour_a, const Vec4* colour_b, float param_a, float param_b, uint32_t tag);
// Kind 0, zero colours and parameters, tag 0.
int32_t item_grid_insert_plain(ItemGrid* grid, const Vec4* position, float radius, float strength);
// The cell of the point (empty outside the grid); answers its lanes.
const GridItemLanes* item_grid_cell_get(const ItemGrid* grid, const Vec4* point, ItemGridCell* out);
// The k-th item of the cell by its index (below the cell's count), while
// the grid keeps its items.
const GridItem& item_grid_cell_item(const ItemGrid* grid, int32_t cell, uint32_t k);
// A block of 2^(c - 1) items (c at least 1) from the pool, making the
// class records it lacks; null when the memory cannot be had.
GridItemLanes* item_block_alloc(ItemBlockPool* pool, int32_t size_class);
// The record's next block: one handed out in an earlier frame, else a new
// one of default lanes; null when the memory cannot be had.
GridItemLanes* item_block_class_take(ItemBlockClass* record);
void item_block_class_clear(ItemBlockClass* record);
// Tests: the next `count` new blocks cannot be had.
void item_block_alloc_fail_next(uint32_t count);
// Every class record cleared and deleted; the pool's storage stays.
void item_block_pool_clear(ItemBlockPool* pool);
void item_block_pool_release(ItemBlockPool* pool);

}  // namespace vantor
