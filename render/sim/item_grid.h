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

// Blocks of 2^j items handed out again every frame.
struct ItemBlockClass {
  uint32_t items_per_block = 0;
  uint32_t used = 0;
  Pow2Array<GridItem*> blocks;  // owned
};

struct ItemBlockPool {
  Pow2Array<ItemBlockClass*> classes;  // entry j: blocks of 2^j items; owned
};

// Cells are numbered x + cells_x * (y + cells_y * z). A header holds the
// cell's size class in its top byte and its item count in the low 24 bits.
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
  Pow2Array<GridItem*> cell_blocks;
  Pow2Array<uint32_t> cell_headers;
};

extern ItemGrid mesh_item_grid;
extern ItemBlockPool item_block_pool;

// Sizes the grid over the box of the two corners in whole cells, centred on
// it, sizes the per-cell arrays and empties the block pool. The headers
// are left as they are: a frame's fill starts by emptying every cell.
void item_grid_init(ItemGrid* grid, const Vec4* low, const Vec4* high);
void item_grid_release(ItemGrid* grid);
void item_block_class_clear(ItemBlockClass* record);
// Every class record cleared and deleted; the pool's storage stays.
void item_block_pool_clear(ItemBlockPool* pool);
void item_block_pool_release(ItemBlockPool* pool);

}  // namespace vantor
