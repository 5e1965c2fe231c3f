#include "render/sim/item_grid.h"

#include <cmath>

#include "render/sim/sim_constants.h"

namespace vantor {

namespace sc = sim_constants;

ItemGrid mesh_item_grid;
ItemBlockPool item_block_pool;

namespace {
// The pool is released at exit.
struct PoolAtExit {
  ~PoolAtExit() { item_block_pool_release(&item_block_pool); }
} g_pool_at_exit;

int32_t axis_cells(float low, float high) { return int32_t(std::ceil((high - low) * sc::kGridResolution)); }

// ((high + low) - cells x C) x H, formed as a fused multiply-subtract.
float axis_origin(int32_t cells, float low, float high) {
  return -std::fma(float(cells), sc::kGridCellEdge, -(high + low)) * sc::kGridCentring;
}
}  // namespace

ItemGrid::~ItemGrid() { item_grid_release(this); }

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
  item_block_pool_clear(&item_block_pool);
}

void item_grid_release(ItemGrid* g) {
  pow2_array_release(&g->cell_blocks);
  pow2_array_release(&g->cell_headers);
}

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
