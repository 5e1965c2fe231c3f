/*
 * Turns grid cells into transforms and angles on the menu drum, and finds a cell's animation
 * record and target height. Placement follows one path: the item's centre in grid units comes
 * first, then its distance from the axis, and drum_place combines both with the scene's scroll
 * angle. The layout comes from the shared menu_object, the moving values from the scene. The
 * public transform functions write identity when menu_object is null, and the file-local helpers
 * rely on that check having been made.
 */
#include "frontend/menu_scene/menu_grid_geometry.h"

#include <cmath>
#include <cstdlib>

#include "data/records/player_record.h"
#include "data/records/progress_tables.h"
#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_object.h"
#include "game/play/play_item.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

// x and y are in cells, with y counted upward from the last row. The record cell is the block's
// anchor for a quarter of a block and the cell itself otherwise.
struct Centre {
  float x, y;
  int32_t record_column, record_row;
};

// The centre of the cell (column, row) and the cell whose record lifts it.
Centre cell_centre(const MenuObject* m, int32_t c, int32_t r, const MenuGridItem* item) {
  Centre k{float(c), float(m->row_count - r) - 1.0f, c, r};
  const int32_t kind = item ? item->kind : kSingleCell;
  // The four quarters of a block must yield one centre. With 8 rows and the anchor at column 3,
  // row 5, y starts at 2 and the centre is (4, 3); the upper right quarter at column 4, row 4
  // already stands there, so only its record cell moves.
  switch (kind) {
    case kSingleCell: k.x += mc::kHalfCell; k.y += mc::kHalfCell; break;
    case kBlockAnchor: k.x += 1.0f; k.y += 1.0f; break;
    case kBlockRight: k.y += 1.0f; k.record_column = c - 1; break;
    case kBlockUpper: k.x += 1.0f; k.record_row = r + 1; break;
    case kBlockUpperRight: k.record_column = c - 1; k.record_row = r + 1; break;
    default: break;
  }
  return k;
}

void drum_place(Mat44* out, const MenuScene* s, const MenuObject* m, float x, float y, float ty) {
  const float n = float(m->column_count);
  float tx = std::fma(-n, mc::kHalfCell, x);
  // An even grid shifts by another half unit, so column edges fall on half units for either
  // parity: 3 columns start at -1.5 and 4 at -2.5.
  if (m->column_count % 2 == 0) tx -= mc::kHalfCell;
  const float step = grid_row_angle_step();
  // Higher rows get a smaller angle; adding the scroll angle here turns the whole grid together.
  const float theta = std::fma(-step, y, s->scroll_angle);
  Mat44 t;
  mat44_identity(&t);
  t.m[3][0] = tx;
  t.m[3][1] = ty;
  Mat44 rot;
  const Vec4 axis{mc::kDrumAxisX, 0.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&rot, &axis, theta);
  // The offset from the axis has to be part of what is turned, so that the item travels round the
  // drum instead of spinning in place.
  matrix_multiply(out, &t, &rot);
}

// Lift shortens the distance to the axis, so raised items stand inward of the drum's surface. A
// lift of 0.25 gives about 509.30 - 0.25 - 0.02 = 509.03.
float item_ty(float lift) { return grid_drum_radius() - lift - mc::kItemSurfaceOffset; }

float record_height(MenuScene* s, int32_t c, int32_t r) {
  const MenuCell* cell = grid_cell_record(s, c, r);
  return cell ? cell->height : 0.0f;
}

// Level 0 means the cell's own rest value, not zero height; other levels are quarter units, so
// level 3 lifts by 0.75.
float selected_lift(MenuScene* s, int32_t lift_level) {
  if (lift_level != 0) return float(lift_level) * mc::kTierHeightStep;
  const MenuObject* m = menu_object;
  const MenuCell* cell = grid_cell_record(s, m->selected_column, m->selected_row);
  return cell ? cell->rest_value : 0.0f;
}

// Scans from row 0 and stops at the first cell with the reached level's id. On false the outputs
// are left untouched.
bool progress_cell(MenuObject* m, int32_t* column, int32_t* row) {
  PlayerRecord* r = local_player_record();
  // mode_index selects the cursor within the player record, so it must be in range before the read
  // below.
  if (r == nullptr || m->mode_index < 0 || m->mode_index >= kProgressTables) return false;
  const int32_t id = r->i32(PlayerRecord::cursor(uint32_t(m->mode_index)) + rec::cursor_reached_level);
  for (int32_t y = 0; y < m->row_count; ++y)
    for (int32_t x = 0; x < m->column_count; ++x) {
      const MenuGridItem* g = grid_item_at(m, x, y);
      if (g != nullptr && g->element_index == id) {
        *column = x;
        *row = y;
        return true;
      }
    }
  return false;
}

void lifted_at(Mat44* out, const MenuScene* s, int32_t c, int32_t r, float lift) {
  MenuObject* m = menu_object;
  const Centre k = cell_centre(m, c, r, grid_item_at(m, c, r));
  drum_place(out, s, m, k.x, k.y, item_ty(lift));
}

}  // namespace

float grid_row_angle_step() { return mc::kRowAngleStep * mc::kGridCurvature; }

// Radius times angle step is 1, which makes a row exactly one unit of arc.
float grid_drum_radius() { return mc::kDrumRadiusFactor * (1.0f / mc::kGridCurvature); }

void grid_item_transform(Mat44* out, const MenuScene* s, int32_t c, int32_t r) {
  MenuObject* m = menu_object;
  if (m == nullptr) {
    mat44_identity(out);
    return;
  }
  const Centre k = cell_centre(m, c, r, grid_item_at(m, c, r));
  const float lift = record_height(const_cast<MenuScene*>(s), k.record_column, k.record_row);
  drum_place(out, s, m, k.x, k.y, item_ty(lift));
}

void grid_selected_cell_transform(Mat44* out, const MenuScene* s) {
  if (menu_object == nullptr) {
    mat44_identity(out);
    return;
  }
  grid_item_transform(out, s, menu_object->selected_column, menu_object->selected_row);
}

void grid_selected_item_transform(Mat44* out, const MenuScene* s, int32_t lift_level) {
  MenuObject* m = menu_object;
  if (m == nullptr) {
    mat44_identity(out);
    return;
  }
  const Centre k = cell_centre(m, m->selected_column, m->selected_row, grid_selected_item(m));
  drum_place(out, s, m, k.x, k.y, item_ty(selected_lift(const_cast<MenuScene*>(s), lift_level)));
}

Mat44* grid_selected_item_tier_transform(Mat44* out, const MenuScene* s) {
  MenuObject* m = menu_object;
  // Tier 0 already counts as level 1; a locked item passes 0 and so rests at its rest value.
  const int32_t n = m && grid_selected_item_unlocked(m) ? grid_selected_item_tier(m) + 1 : 0;
  grid_selected_item_transform(out, s, n);
  return out;
}

void grid_progress_item_transform(Mat44* out, const MenuScene* s) {
  int32_t c = 0, r = 0;
  MenuObject* m = menu_object;
  if (m == nullptr || !progress_cell(m, &c, &r)) {
    mat44_identity(out);
    return;
  }
  grid_item_transform(out, s, c, r);
}

void grid_progress_item_lifted_transform(Mat44* out, const MenuScene* s, int32_t lift_level) {
  int32_t c = 0, r = 0;
  MenuObject* m = menu_object;
  if (m == nullptr || !progress_cell(m, &c, &r)) {
    mat44_identity(out);
    return;
  }
  float lift = float(lift_level) * mc::kTierHeightStep;
  if (lift_level == 0) {
    const MenuCell* cell = grid_cell_record(const_cast<MenuScene*>(s), c, r);
    lift = cell ? cell->rest_value : 0.0f;
  }
  lifted_at(out, s, c, r, lift);
}

void grid_item_block_transform(Mat44* out, const MenuScene* s, int32_t c, int32_t r, float* extents) {
  MenuObject* m = menu_object;
  if (m == nullptr) {
    mat44_identity(out);
    extents[0] = extents[1] = extents[2] = 0.0f;
    return;
  }
  const MenuGridItem* item = grid_item_at(m, c, r);
  float x = float(c), y = float(m->row_count - r) - 1.0f, half = 1.0f;
  const int32_t kind = item ? item->kind : kSingleCell;
  switch (kind) {
    case kSingleCell: x += mc::kHalfCell; y += mc::kHalfCell; half = mc::kHalfCell; break;
    case kBlockAnchor: x += 1.0f; y += 1.0f; break;
    case kBlockRight: y += 1.0f; break;
    case kBlockUpper: x += 1.0f; break;
    default: break;
  }
  // Half the item's height: tier 2 gives 3 * 0.25 * 0.5 = 0.375. A locked item gets a flat box.
  const float ey = grid_item_unlocked(m, c, r)
                       ? float(grid_item_tier(m, c, r) + 1) * mc::kTierHeightStep * mc::kHalfCell
                       : 0.0f;
  // Centring the box one half height inward puts its outer face on the drum's surface; the small
  // surface offset of item_ty is not applied.
  drum_place(out, s, m, x, y, grid_drum_radius() - ey);
  extents[0] = half;
  extents[1] = ey;
  extents[2] = half;
}

float grid_row_angle(const MenuScene* s, int32_t row) {
  const float rows = menu_object ? float(menu_object->row_count - row) : 0.0f;
  return std::fma(-grid_row_angle_step(), rows - mc::kHalfCell, s->scroll_angle);
}

float grid_selected_row_angle(const MenuScene* s) {
  MenuObject* m = menu_object;
  if (m == nullptr) return s->scroll_angle;
  float y = float(m->row_count - m->selected_row) - 1.0f;
  // The angle aims at the item's middle, so both rows of a block give the same result; upper
  // quarters need no addition.
  const MenuGridItem* item = grid_selected_item(m);
  if (item == nullptr || item->kind == kSingleCell)
    y += mc::kHalfCell;
  else if (item->kind == kBlockAnchor || item->kind == kBlockRight)
    y += 1.0f;
  return std::fma(-grid_row_angle_step(), y, s->scroll_angle);
}

MenuCell* grid_cell_record(MenuScene* s, int32_t c, int32_t r) {
  MenuObject* m = menu_object;
  if (m == nullptr) return nullptr;
  const MenuGridItem* item = grid_item_at(m, c, r);
  if (item == nullptr) return nullptr;
  // Records are looked up by the anchor's index. In a grid of 5 columns, the right quarter at
  // column 3, row 2 becomes column 2 and index 12.
  switch (item->kind) {
    case kBlockRight: c -= 1; break;
    case kBlockUpper: r += 1; break;
    case kBlockUpperRight: c -= 1; r += 1; break;
    default: break;
  }
  const uint32_t index = uint32_t(r * m->column_count + c);
  for (MenuCell& cell : s->cells)
    if (cell.cell_index == index) return &cell;
  return nullptr;
}

MenuCell* grid_cell_record_by_id(MenuScene* s, int32_t id, int32_t* column, int32_t* row) {
  MenuObject* m = menu_object;
  if (m == nullptr) return nullptr;
  // Counts single cells and anchors from the last row upward, left to right; s->cells must be
  // stored in that order for the position to match. The column and row are set even when the
  // record is absent.
  size_t cursor = 0;
  for (int32_t r = m->row_count - 1; r >= 0; --r)
    for (int32_t c = 0; c < m->column_count; ++c) {
      const MenuGridItem* g = grid_item_at(m, c, r);
      if (g == nullptr || (g->kind != kSingleCell && g->kind != kBlockAnchor)) continue;
      if (g->element_index == id) {
        *column = c;
        *row = r;
        return cursor < s->cells.size() ? &s->cells[cursor] : nullptr;
      }
      ++cursor;
    }
  return nullptr;
}

float grid_cell_target_height(int32_t c, int32_t r, float current) {
  MenuObject* m = menu_object;
  if (m == nullptr) return 0.0f;
  switch (m->mode) {
    case 1:
    case 2:
      // A locked cell keeps its current height, so it has no target to move to.
      return grid_item_unlocked(m, c, r) ? float(grid_item_tier(m, c, r) + 1) * mc::kTierHeightStep : current;
    case 3: {
      const MenuGridItem* sel = grid_selected_item(m);
      const MenuGridItem* at = grid_item_at(m, c, r);
      const int32_t si = sel ? sel->element_index : 0;
      const int32_t ii = at ? at->element_index : 10000;
      // Heights fall by 0.2 per step of id distance: two ids away gives 0.6, five or more gives 0.
      // The 64-bit difference cannot overflow.
      const float v = 1.0f - mc::kGridFraction * float(std::abs(int64_t(si) - int64_t(ii)));
      return v > 0.0f ? v : 0.0f;
    }
    case 4: return grid_item_unlocked(m, c, r) ? mc::kTierHeightStep : mc::kLockedState4Value;
    default: return 0.0f;
  }
}

}  // namespace vantor
