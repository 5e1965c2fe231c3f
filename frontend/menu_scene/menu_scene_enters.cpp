// The scene's mode enter operations: rebuild the item meshes and the cells
// so a mode starts from a defined picture (which cell is raised, which is
// the session's next item, at which level a finished session shows), or
// move the scroll and hand over to another enter.
#include "frontend/menu_scene/menu_scene_enters.h"

#include <cmath>

#include "frontend/menu_scene/constants.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/menu_scene/menu_scene_meshes.h"
#include "frontend/menu_scene/menu_scene_passes.h"
#include "frontend/menu_scene/menu_scene_quads.h"
#include "frontend/model/front_state.h"
#include "frontend/model/menu_object.h"
#include "game/flow/state_requests.h"
#include "game/scoring/play_results.h"
#include "render/api/buffers.h"
#include "render/api/draws.h"

namespace vantor {
namespace mc = menu_scene_constants;

namespace {

void common_start(MenuScene* s, bool wait) {
  if (wait) render_wait_idle();
  vertex_buffer_destroy(&s->item_buffer);
  menu_scene_build_item_meshes(s);
  menu_scene_prepare_item_buffers(s);
}

void rest_all(MenuScene* s) {
  for (MenuCell& c : s->cells) c.target = c.height = c.rest_value;
}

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
    const int32_t index = int32_t(c.cell_index);
    set(c, grid_cell_target_height(index % columns, index / columns, c.rest_value));
  }
}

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
  if (r == nullptr || menu_object == nullptr || session_flag(r, 4) == 0) return -1;
  const Found f = find_item(s, session_item_id(r) + 1);
  return f.cell ? f.column + f.row * menu_object->column_count : -1;
}

}  // namespace

uint8_t session_flag(const PlayResults* r, int32_t n) {
  if (r == nullptr) return 0;
  const uint8_t flags[8] = {r->passed,  r->tier_top, r->tier_middle, r->tier_low,
                            r->new_pass, r->new_top,  r->new_middle,  r->new_low};
  return n >= 0 && n < 8 ? flags[n] : 0;
}

int32_t session_result_level(const PlayResults* r) {
  if (r == nullptr || session_flag(r, 4) != 0 || session_flag(r, 0) == 0) return 0;
  int32_t level = session_flag(r, 1) ? 4 : session_flag(r, 2) ? 3 : session_flag(r, 3) ? 2 : 1;
  for (int32_t n = 5; n < 8; ++n)
    if (session_flag(r, n)) --level;
  return level;
}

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
  if (MenuCell* c = selected_record(s)) {
    const float v = grid_cell_target_height(menu_object->selected_column, menu_object->selected_row, c->rest_value);
    c->height = c->target = v;
  }
  menu_scene_update_preview(s);
  common_end(s);
}

void menu_scene_enter_all_cells(MenuScene* s, uint32_t) {
  common_start(s, true);
  MenuObject* m = menu_object;
  each_cell_target(s, [](MenuCell& c, float v) {
    c.height = v;
    c.target = c.rest_value;
  });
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
  common_start(s, false);
  rest_all(s);
  const PlayResults* r = session_object_get();
  s->next_item_cell = -1;
  if (r != nullptr) {
    const Found f = find_item(s, session_item_id(r));
    if (f.cell != nullptr) {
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
      f.cell->height = level == 0 ? f.cell->rest_value : float(level) * mc::kTierHeightStep;
    }
    s->next_item_cell = next_cell(s, r);
  }
  front_sound_calls().trigger(mc::kSoundReveal);
  common_end(s);
}

void menu_scene_enter_next_item(MenuScene* s, uint32_t) {
  common_start(s, false);
  rest_all(s);
  const PlayResults* r = session_object_get();
  s->next_item_cell = -1;
  if (r != nullptr) {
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

void menu_scene_enter_snap_scroll(MenuScene* s, uint32_t previous) {
  const float offset = menu_scene_scroll_offset(s);
  s->scroll_angle = std::fma(offset, mc::kOffsetUnit, s->scroll_angle) - (mc::kScrollBias + grid_selected_row_angle(s));
  if (auto* standard = dynamic_cast<StandardMenuScene*>(s)) standard->preview_holder = nullptr;
  menu_scene_enter_layout(s, previous);
}

void menu_scene_enter_shift_scroll(MenuScene* s, uint32_t previous) {
  const float a = menu_scene ? grid_selected_row_angle(menu_scene) : grid_selected_row_angle(s);
  s->scroll_angle = (s->scroll_angle - a) + mc::kScrollBias;
  menu_scene_enter_full(s, previous);
}

void menu_scene_enter_layout(MenuScene* s, uint32_t) {
  common_start(s, false);
  each_cell_target(s, [](MenuCell& c, float v) { c.height = c.target = v; });
  if (MenuCell* c = selected_record(s)) c->target = 1.0f;
  menu_scene_update_preview(s);
  common_end(s);
}

void menu_scene_enter_full(MenuScene* s, uint32_t) {
  s->cell_seed = mt19937_next(&s->generator);
  common_start(s, true);
  rest_all(s);
  menu_scene_update_preview(s);
  if (MenuObject* m = menu_object) {
    s->last_drawn_column = m->selected_column;
    s->last_drawn_row = m->selected_row;
  }
  if (MenuCell* c = selected_record(s)) c->target = 1.0f;
  front_sound_calls().trigger(mc::kSoundHoldEnd);
  common_end(s);
}

void menu_scene_update_preview(MenuScene* s) {
  // The preview's model comes with the view holder; until then the scene
  // only drops a preview it no longer shows.
  menu_scene_drop_preview_shape(s);
}

}  // namespace vantor
