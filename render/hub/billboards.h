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
// billboard_quad_build in two steps: the placing on the grid, which reads
// the item's position and half sizes (params 0 and 1) alone and is false
// when the quad is turned away, then the vertices, which read the rest of
// the item. Nothing the build reads may change between them.
struct BillboardPlacing {
  Vec4 clip[4];
};
bool billboard_quad_place(const BillboardItem* item, BillboardPlacing* placing);
// What a placing reads besides the item and the grid: the camera's right
// and up axes, the view matrix's columns and the display's half size.
// Taken once for placings with no camera, view or display change between
// them (one group's walk), each placing is billboard_quad_place's.
struct BillboardView {
  alignas(16) float right[4];
  alignas(16) float up[4];
  alignas(16) float columns[4][4];
  float half_width = 0.0f;
  float half_height = 0.0f;
};
void billboard_view_take(BillboardView* view);
bool billboard_quad_place(const BillboardItem* item, BillboardPlacing* placing, const BillboardView& view);
void billboard_quad_write(const BillboardItem* item, const BillboardPlacing* placing, BillboardVertex* out);
// An item's quad description as a billboard: half its size each way, its
// alpha and size z as the third and fourth parameters, its shader values
// as the extra vector.
void quad_emit(const ItemQuad& quad, BillboardVertex* out);
// quad_emit's billboard in two steps: what the placing reads (position,
// half sizes, size z), then the alpha and the shader values.
BillboardItem billboard_of_extent(const ItemQuad& quad);
void billboard_shading_set(BillboardItem* billboard, const ItemQuad& quad);

}  // namespace vantor
