// The hub's camera-facing quads and the screen occupancy grid that thins
// crowded items: each item's quad is spanned along the camera's right and
// up axes, carried through the current transform, and placed on the grid
// of the pass being drawn before its four 80-byte vertices are written.
#pragma once

#include <cstdint>

#include "render/hub/hub_item.h"

namespace vantor {

struct ScreenGrid;

struct BillboardItem {
  float position[3] = {};
  float params[4] = {};  // x half width, y half height; copied into every vertex
  float extra[4] = {};
};

struct BillboardVertex {
  float clip[4];
  float params[4];
  float uv[2];
  float screen[2];
  float rect[4];
  float extra[4];
};
static_assert(sizeof(BillboardVertex) == 80);

// The grid quads are placed on (null: no placement), the declutter byte of
// the item being emitted and the byte set when its quad is turned away.
extern ScreenGrid* current_screen_grid;
extern uint8_t item_declutter_flag;
extern uint8_t item_quad_rejected;
// The back-buffer size the grid divides.
extern int32_t display_width;
extern int32_t display_height;
void screen_grid_set_current(ScreenGrid* grid);
// The start-up table's entry: no current grid, both bytes clear, and the
// exit thunk that puts them back.
void screen_grid_globals_init();
void item_declutter_set(uint8_t flag);

struct GridCell {
  int32_t x = 0;
  int32_t y = 0;
};
// The cell of a position measured from the screen centre, clamped to the grid.
GridCell screen_grid_cell_of(const ScreenGrid* grid, float x, float y);
// The rectangle from corner (xa, ya) to (xb, yb): refused when a covered
// cell is full; with mark every covered cell counts it.
bool screen_grid_place(ScreenGrid* grid, const float rect[4], bool mark);
// True without a current grid.
bool screen_grid_try_place(const float rect[4], bool mark);

// The four vertices A, B, C, D into out, unless the grid turns the quad away
// (then out is untouched and item_quad_rejected is 1).
void billboard_quad_build(const BillboardItem* item, BillboardVertex* out);
// An item's quad description as a billboard: half its size each way, its
// alpha and size z as the third and fourth parameters, its shader values
// as the extra vector.
void quad_emit(const ItemQuad& quad, BillboardVertex* out);

}  // namespace vantor
