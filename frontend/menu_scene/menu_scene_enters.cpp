// The scene's mode enter operations: rebuild the item meshes and the cells
// so a mode starts from a defined picture (which cell is raised, which is
// the session's next item, at which level a finished session shows), or
// move the scroll and hand over to another enter.
#include "frontend/menu_scene/menu_scene_enters.h"

#include <cmath>
#include <cstring>

#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_meshes.h"
#include "frontend/menu_scene/menu_scene_passes.h"
#include "frontend/menu_scene/menu_scene_quads.h"
#include "core/bases/shaped_kind.h"
#include "shapes/kind_factory.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

// Rebuilding the meshes also replaces the cell records, with height and target back at 0 and
// rest_value computed afresh. Callers must therefore look up records and set heights after this
// call; earlier pointers into cells no longer hold. With wait, the GPU finishes before any buffer
// is destroyed.
void common_start(MenuScene* s, bool wait) {
  if (wait) render_wait_idle();
  vertex_buffer_destroy(&s->item_buffer);
  menu_scene_build_item_meshes(s);
  menu_scene_prepare_item_buffers(s);
}

// Leaves nothing to animate: each cell stands at its rest value and also aims for it. Callers then
// change the one cell their mode is about.
void rest_all(MenuScene* s) {
  for (MenuCell& c : s->cells) c.target = c.height = c.rest_value;
}

// Each enter operation ends here, directly or through the one it hands over to, so neither the
// fade nor the effect time carries over from the previous mode.
void common_end(MenuScene* s) {
  s->entrance_fade = 1.0f;
  s->effect_time = mc::kEffectStartB;
}

// Every cell with its target height (current value: its rest value). A
// grid without columns has no cells to place.
template <typename Set>
void each_cell_target(MenuScene* s, Set set) {
  const int32_t columns = menu_object ? menu_object->column_count : 0;
  if (columns <= 0) return;
  for (MenuCell& c : s->cells) {
    // Undoes the row * columns + column of menu_scene_fill_cells: with 5 columns, index 7 is
    // column 2, row 1.
    const int32_t index = int32_t(c.cell_index);
    set(c, grid_cell_target_height(index % columns, index / columns, c.rest_value));
  }
}

// A non-null result implies that menu_object is set, which callers rely on when they then read the
// selected column and row. The pointer is good until the cells are next rebuilt.
MenuCell* selected_record(MenuScene* s) {
  MenuObject* m = menu_object;
  return m ? grid_cell_record(s, m->selected_column, m->selected_row) : nullptr;
}

// The session item's record with its column and row; null without a
// session or when the grid has no such item.
struct Found {
  MenuCell* cell = nullptr;
  int32_t column = 0, row = 0;
};
Found find_item(MenuScene* s, int32_t id) {
  Found f;
  f.cell = grid_cell_record_by_id(s, id, &f.column, &f.row);
  return f;
}

int32_t session_item_id(const PlayResults* r) { return r->entry_id; }

// The cell index of the session's next item, -1 without one.
int32_t next_cell(MenuScene* s, const PlayResults* r) {
  // A next item is reported only when flag 4, new_pass, is set. With entry 11 in a 5-column grid,
  // item 12 is looked up; found at column 3, row 2, it gives cell index 13.
  if (r == nullptr || menu_object == nullptr || session_flag(r, 4) == 0) return -1;
  const Found f = find_item(s, session_item_id(r) + 1);
  return f.cell ? f.column + f.row * menu_object->column_count : -1;
}

}  // namespace

// A null session or an index outside 0 to 7 reads as 0, so callers can test flags without checking
// first.
uint8_t session_flag(const PlayResults* r, int32_t n) {
  if (r == nullptr) return 0;
  const uint8_t flags[8] = {r->passed,  r->tier_top, r->tier_middle, r->tier_low,
                            r->new_pass, r->new_top,  r->new_middle,  r->new_low};
  return n >= 0 && n < 8 ? flags[n] : 0;
}

// Takes the highest tier reached (1 for a plain pass, 4 for the top) and subtracts one for each
// new-tier flag. A pass with the middle tier reached and both new_middle and new_low set gives 3 -
// 2 = 1. A failed session, or one with new_pass, gives 0.
int32_t session_result_level(const PlayResults* r) {
  if (r == nullptr || session_flag(r, 4) != 0 || session_flag(r, 0) == 0) return 0;
  int32_t level = session_flag(r, 1) ? 4 : session_flag(r, 2) ? 3 : session_flag(r, 3) ? 2 : 1;
  for (int32_t n = 5; n < 8; ++n)
    if (session_flag(r, n)) --level;
  return level;
}

// The test reads the menu object's own mode, not the scene's. For other menu modes no tier mark
// buffer is made, so item_buffer stays as common_start left it.
void menu_scene_prepare_item_buffers(MenuScene* s) {
  if (menu_object != nullptr && (menu_object->mode == 1 || menu_object->mode == 2)) tier_marks_buffer_prepare(s);
  glow_buffers_prepare(s);
  texture_list_buffer_prepare(s);
  glyph_buffers_prepare(s);
  menu_scene_build_labels(s);
}

void menu_scene_enter_selected(MenuScene* s, uint32_t) {
  common_start(s, true);
  rest_all(s);
  // Height and target get the same value, so the selected cell stands raised from the first
  // picture instead of rising to it.
  if (MenuCell* c = selected_record(s)) {
    const float v = grid_cell_target_height(menu_object->selected_column, menu_object->selected_row, c->rest_value);
    c->height = c->target = v;
  }
  menu_scene_update_preview(s);
  common_end(s);
}

void menu_scene_enter_all_cells(MenuScene* s, uint32_t) {
  // The free spin left the drum anywhere: the intro's spring starts within
  // a short swing of its target.
  menu_scene_scroll_near(s, mc::kIntroSwing);
  common_start(s, true);
  MenuObject* m = menu_object;
  // All cells start at their grid height and head for their rest value.
  each_cell_target(s, [](MenuCell& c, float v) {
    c.height = v;
    c.target = c.rest_value;
  });
  // The selected cell is set after the loop, which would otherwise overwrite it. It starts at 1
  // and settles at its grid height instead of its rest value.
  if (MenuCell* c = selected_record(s)) {
    c->height = 1.0f;
    c->target = grid_cell_target_height(m->selected_column, m->selected_row, c->rest_value);
  }
  menu_scene_update_preview(s);
  common_end(s);
}

namespace {

// The session item's cell starts at its target height; it stays raised, or
// (drop) sinks back to its rest value in later steps.
void enter_session(MenuScene* s, bool drop) {
  // The grid rises within one turn of where it comes to rest, so the
  // follow spring does not unwind the turns the menu spun.
  if (!drop) menu_scene_scroll_wrap(&s->scroll_angle, mc::kGridCurvature, menu_scene_scroll_target(s));
  common_start(s, false);
  rest_all(s);
  const PlayResults* r = session_object_get();
  // Cleared first, so that without a session no cell stays marked from an earlier one.
  s->next_item_cell = -1;
  if (r != nullptr) {
    const Found f = find_item(s, session_item_id(r));
    if (f.cell != nullptr) {
      // Both variants start from the same height and only the target differs: with drop the cell
      // sinks to rest_value, without it nothing moves.
      f.cell->height = grid_cell_target_height(f.column, f.row, f.cell->rest_value);
      f.cell->target = drop ? f.cell->rest_value : f.cell->height;
    }
    s->next_item_cell = next_cell(s, r);
  }
  common_end(s);
}

}  // namespace

void menu_scene_enter_session_item(MenuScene* s, uint32_t) { enter_session(s, false); }

void menu_scene_enter_session_item_drop(MenuScene* s, uint32_t) { enter_session(s, true); }

void menu_scene_enter_results(MenuScene* s, uint32_t) {
  common_start(s, false);
  rest_all(s);
  const PlayResults* r = session_object_get();
  s->next_item_cell = -1;
  if (r != nullptr) {
    const Found f = find_item(s, session_item_id(r));
    const int32_t level = session_result_level(r);
    s->result_lift_level = level;
    if (f.cell != nullptr) {
      f.cell->target = grid_cell_target_height(f.column, f.row, f.cell->rest_value);
      // The cell starts where session_result_level puts it and moves to its grid height from
      // there. Level 3 starts at 3 * kTierHeightStep; level 0 starts at the rest value, not at
      // height 0.
      f.cell->height = level == 0 ? f.cell->rest_value : float(level) * mc::kTierHeightStep;
    }
    s->next_item_cell = next_cell(s, r);
  }
  // Triggered whether or not a session or its cell was found.
  front_sound_calls().trigger(mc::kSoundReveal);
  common_end(s);
}

void menu_scene_enter_next_item(MenuScene* s, uint32_t) {
  common_start(s, false);
  rest_all(s);
  const PlayResults* r = session_object_get();
  s->next_item_cell = -1;
  if (r != nullptr) {
    // The cell that rises is found by id alone, while next_cell also needs flag 4. So the cell can
    // rise while next_item_cell stays -1.
    const Found f = find_item(s, session_item_id(r) + 1);
    s->next_item_cell = next_cell(s, r);
    if (f.cell != nullptr) {
      f.cell->height = f.cell->rest_value;
      f.cell->target = grid_cell_target_height(f.column, f.row, f.cell->rest_value);
    }
  }
  front_sound_calls().trigger(mc::kSoundReveal);
  common_end(s);
}

// Moves the scroll relative to where it stands: the selector's offset times kOffsetUnit is added,
// then kScrollBias and the selected row's angle are taken off. The preview reference is dropped
// here because menu_scene_enter_layout does not do it.
void menu_scene_enter_snap_scroll(MenuScene* s, uint32_t previous) {
  const float offset = menu_scene_scroll_offset(s);
  s->scroll_angle = std::fma(offset, mc::kOffsetUnit, s->scroll_angle) - (mc::kScrollBias + grid_selected_row_angle(s));
  if (auto* standard = dynamic_cast<MenuSceneFull*>(s)) preview_mesh_ref_clear(&standard->preview_holder);
  menu_scene_enter_layout(s, previous);
}

// Measures the row angle on the global scene when there is one, else on the scene passed in. Here
// kScrollBias is added after the row angle is taken off, where menu_scene_enter_snap_scroll
// subtracts both.
void menu_scene_enter_shift_scroll(MenuScene* s, uint32_t previous) {
  const float a = menu_scene ? grid_selected_row_angle(menu_scene) : grid_selected_row_angle(s);
  s->scroll_angle = (s->scroll_angle - a) + mc::kScrollBias;
  menu_scene_enter_full(s, previous);
}

void menu_scene_enter_layout(MenuScene* s, uint32_t) {
  common_start(s, false);
  // Cells appear at their grid height at once. Only the selected cell then moves, from that height
  // towards 1.
  each_cell_target(s, [](MenuCell& c, float v) { c.height = c.target = v; });
  if (MenuCell* c = selected_record(s)) c->target = 1.0f;
  menu_scene_update_preview(s);
  common_end(s);
}

void menu_scene_enter_full(MenuScene* s, uint32_t) {
  if (auto* standard = dynamic_cast<MenuSceneFull*>(s)) {
    // Restarting the timer makes the new mode wait the full kDelay again before
    // menu_scene_preview_trigger shows the preview.
    standard->preview_timer = 0.0f;
    preview_mesh_ref_clear(&standard->preview_holder);
    standard->preview_sound_flag = 0;
  }
  // Must be drawn before common_start, which reseeds the generator with a fixed seed. Drawn
  // afterwards, the value would be the same each time for the same grid.
  s->cell_seed = mt19937_next(&s->generator);
  common_start(s, true);
  rest_all(s);
  menu_scene_update_preview(s);
  if (MenuObject* m = menu_object) {
    // Matches the last drawn position to the selection, so that the first menu_scene_full_draw
    // does not take it for a move and restart the preview.
    s->last_drawn_column = m->selected_column;
    s->last_drawn_row = m->selected_row;
  }
  if (MenuCell* c = selected_record(s)) c->target = 1.0f;
  front_sound_calls().trigger(mc::kSoundHoldEnd);
  common_end(s);
}

namespace {

// The item preview shows nothing; the scene's shape stays.
const ShapeLook* preview_look() {
  // Filled once, on the first call, and kept for the life of the program, so the returned pointer
  // stays good. The size check stops the build if ShapeLook and the constant table drift apart.
  static const ShapeLook look = [] {
    ShapeLook l;
    static_assert(sizeof l == sizeof mc::kPreviewLook);
    std::memcpy(&l, mc::kPreviewLook, sizeof l);
    return l;
  }();
  return &look;
}

void item_preview_clear(MenuScene* s) {
  if (PreviewMesh* view = front_preview_mesh_peek()) preview_mesh_release(view);
  if (auto* standard = dynamic_cast<MenuSceneFull*>(s)) preview_mesh_ref_clear(&standard->preview_holder);
}

}  // namespace

void menu_scene_update_preview(MenuScene* s) {
  MenuObject* m = menu_object;
  const PlayItemRecord* level = grid_item_level_record(m, m ? grid_selected_item(m) : nullptr);
  if (level == nullptr) {
    item_preview_clear(s);
    menu_scene_drop_preview_shape(s);
    return;
  }
  const KindDefinition* kd = grid_item_kind_definition(level);
  if (s->preview_shape != nullptr) {
    // Moving between items of the same kind keeps the built mesh and its orientation. Otherwise
    // the mesh goes first and then the shape it was built from.
    if (s->preview_shape->definition == kd) return;
    item_preview_clear(s);
    menu_scene_drop_preview_shape(s);
  }
  if (kd == nullptr) return;
  s->preview_shape = create_kind(kd, mc::kPreviewScale);
  // A kind that makes no shape shows no preview.
  if (s->preview_shape == nullptr) return;
  PreviewMesh& view = front_preview_mesh();
  // The mesh is shared by the front end and may still hold an earlier shape, so it is emptied
  // before the new build.
  preview_mesh_release(&view);
  preview_mesh_build(&view, s->preview_shape, kd, preview_look());
  Mat44 rz, rx;
  const Vec4 z{0.0f, 0.0f, 1.0f, 0.0f}, x{1.0f, 0.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&rz, &z, mc::kAngleUnit * mc::kPreviewRoll);
  rotation_from_axis_angle(&rx, &x, mc::kPreviewTilt * mc::kAngleUnit);
  matrix_multiply(&s->preview_orientation, &rx, &rz);
}

}  // namespace vantor

namespace vantor {

// Fires only in the step that carries the timer across kDelay. If the delay were 0.5, a timer at
// 0.48 with a step of 0.05 would fire, and the next step, starting from 0.53, would not. An item
// that is locked at that moment gets no preview until the timer restarts.
void menu_scene_preview_trigger(MenuScene* s, float step) {
  auto* standard = dynamic_cast<MenuSceneFull*>(s);
  if (standard == nullptr) return;
  const float t = standard->preview_timer;
  MenuObject* m = menu_object;
  if (t < mc::kDelay && t + step >= mc::kDelay && m != nullptr && grid_selected_item_unlocked(m)) {
    const MenuGridItem* item = grid_selected_item(m);
    if (item != nullptr && item->record != nullptr) {
      preview_mesh_ref_set(&standard->preview_holder, &front_preview_mesh());
      preview_mesh_ref_set_look(&standard->preview_holder, preview_look());
    }
  }
  standard->preview_timer = t + step;
}

void menu_scene_full_draw(MenuScene* s) {
  auto* standard = dynamic_cast<MenuSceneFull*>(s);
  MenuObject* m = menu_object;
  if (standard == nullptr || m == nullptr) {
    menu_scene_draw(s);
    return;
  }
  // A moved selection hides the model at once and restarts its delay. Clearing the sound flag lets
  // the sound start again for the new item.
  if (m->selected_column != s->last_drawn_column || m->selected_row != s->last_drawn_row) {
    standard->preview_timer = 0.0f;
    preview_mesh_ref_clear(&standard->preview_holder);
    menu_scene_sound_command14(standard);
    standard->preview_sound_flag = 0;
  }
  menu_scene_draw(s);
  const float t = standard->preview_timer;
  if (t < mc::kDelay || standard->preview_holder.mesh == nullptr || s->preview_shape == nullptr) return;
  const MenuCell* cell = grid_cell_record(s, m->selected_column, m->selected_row);
  const float g = cell ? cell->appear : 1.0f;
  // Grows from 0 at the end of the delay to full size after 1 / kModelGrowRate, then stays there.
  float grow = (t - mc::kDelay) * mc::kModelGrowRate;
  if (grow >= 1.0f) grow = 1.0f;
  const Vec4& b = s->preview_shape->bounds;
  const float L = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z + b.w * b.w);
  // Dividing by the length of the bounds makes small and large shapes end up the same size. The
  // check on L avoids a division by zero, and a cell that has not appeared far enough gets scale
  // 0.
  const float scale = g > mc::kModelThreshold && L > 0.0f ? grow * mc::kModelSize / L : 0.0f;
  Mat44 T;
  grid_item_transform(&T, s, m->selected_column, m->selected_row);
  // Only the first three rows are scaled. Row 3 holds the position, which must stay on the item.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) T.m[r][c] *= scale;
  Vec4 n{T.m[3][0], T.m[3][1], T.m[3][2], 0.0f};
  vec4_normalize_to(&n, &n);
  // Moves the model from the item towards the world origin, by its scaled y bound plus a fixed
  // gap, so the distance grows along with the model.
  const float lift = b.y * scale + mc::kModelLift;
  T.m[3][0] -= lift * n.x, T.m[3][1] -= lift * n.y, T.m[3][2] -= lift * n.z;
  Mat44 R, M1, M2;
  const Vec4 up{0.0f, 1.0f, 0.0f, 0.0f};
  rotation_from_axis_angle(&R, &up, mc::kModelSpinRate * t);
  matrix_multiply(&M1, &s->preview_orientation, &R);
  matrix_multiply(&M2, &M1, &T);
  if (menu_camera != nullptr) preview_mesh_draw(&standard->preview_holder, &M2, &menu_camera->world, &menu_camera->view_projection);
  // The flag lets this run once per selection. An existing instance is used again; one is created
  // only when the slot is negative.
  if (standard->preview_sound_flag == 0 && grid_selected_item_unlocked(m)) {
    FrontSoundCalls& calls = front_sound_calls();
    if (standard->sound_instance.slot < 0) calls.instance_create(&standard->sound_instance, mc::kSoundSelection);
    calls.set_params(standard->sound_instance);
  }
  // Set even for a locked item, so unlocking it while it stays selected does not start the sound.
  standard->preview_sound_flag = 1;
}

}  // namespace vantor
