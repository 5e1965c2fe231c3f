// Where the grid's items sit on the menu drum: the columns spread along x,
// each row turned about the drum axis by its row position, items at the
// drum's radius minus their lift, and the whole drum turned by the scene's
// scroll angle. Also the lookup of a cell's animation record and the
// target height of a cell for the current menu state.
#pragma once

#include <cstdint>

#include "platform/maths/vector_math.h"

namespace vantor {

class MenuScene;
struct MenuCell;

// The item kinds of the grid: one cell, or a quarter of a 2 x 2 block.
enum GridItemKind : int32_t {
  kSingleCell = 0,
  kBlockAnchor = 1,
  kBlockRight = 2,
  kBlockUpper = 3,
  kBlockUpperRight = 4,
};

// The drum's angle per row and its radius.
float grid_row_angle_step();
float grid_drum_radius();

void grid_item_transform(Mat44* out, const MenuScene* scene, int32_t column, int32_t row);
void grid_selected_cell_transform(Mat44* out, const MenuScene* scene);
void grid_selected_item_transform(Mat44* out, const MenuScene* scene, int32_t lift_level);
Mat44* grid_selected_item_tier_transform(Mat44* out, const MenuScene* scene);
void grid_progress_item_transform(Mat44* out, const MenuScene* scene);
void grid_progress_item_lifted_transform(Mat44* out, const MenuScene* scene, int32_t lift_level);
void grid_item_block_transform(Mat44* out, const MenuScene* scene, int32_t column, int32_t row, float* extents);
float grid_row_angle(const MenuScene* scene, int32_t row);
float grid_selected_row_angle(const MenuScene* scene);
MenuCell* grid_cell_record(MenuScene* scene, int32_t column, int32_t row);
MenuCell* grid_cell_record_by_id(MenuScene* scene, int32_t id, int32_t* column, int32_t* row);
float grid_cell_target_height(int32_t column, int32_t row, float current);

}  // namespace vantor
