// What the grid does between layouts: copying the online record of every
// item's level in once the record catalogue has settled, the pointer
// variant's inertial scroll, and the grid element's input: the controller
// steps the selection (a 2 x 2 item counts as one), the pointer picks the
// item under it and scrolls the drum by dragging.
#include <cmath>
#include <cstring>
#include <utility>

#include "frontend/constants.h"
#include "frontend/flow/action_table.h"
#include "frontend/menu_scene/menu_grid_geometry.h"
#include "frontend/menu_scene/menu_scene.h"
#include "frontend/model/menu_camera.h"
#include "frontend/model/menu_object.h"
#include "online/catalogue/record_catalogue.h"
#include "sound/frontend/sound_triggers.h"
#include "ui/toolkit/ui_input_handler.h"

namespace vantor {
namespace fc = front_constants;

namespace {

// Screen-independent step names; up lowers the row and down raises it.
enum Direction { kNone, kLeft, kRight, kUp, kDown };

// When several direction bits are set at once one wins, in the order right, left, up, down, so a
// diagonal press still moves along one axis.
Direction direction_of(uint32_t bits) {
  if (bits & fc::kDirectionRight) return kRight;
  if (bits & fc::kDirectionLeft) return kLeft;
  if (bits & fc::kDirectionUp) return kUp;
  if (bits & fc::kDirectionDown) return kDown;
  return kNone;
}

// The cast holds because ControllerMenuObject::attach_input_handler pairs this routine with its
// own object. A null event reports 0, that is, not taken.
int32_t controller_routine(void* object, UiElement*, int32_t, const UiInputEvent* event) {
  return event ? controller_menu_on_input(static_cast<ControllerMenuObject*>(object), *event) : 0;
}

int32_t pointer_routine(void* object, UiElement*, int32_t, const UiInputEvent* event) {
  return event ? pointer_menu_on_input(static_cast<PointerMenuObject*>(object), *event) : 0;
}

// Does nothing while no scene exists, so the update and the drag may run before the scene is
// there.
void scroll_by(float delta) {
  if (menu_scene != nullptr) menu_scene_scroll_by(menu_scene, delta);
}

// The segment against the box of half extents e around the placed origin:
// the entry distance along the segment, or a negative value for a miss.
float segment_box_distance(const Vec4& start, const Vec4& end, const Mat44& placed, const float* e) {
  // Into the box's frame: rows are orthonormal axes, so project on them.
  float s[3], d[3];
  // The box test works in lengths along the box's own axes: s is the start relative to the box
  // centre, d the segment's full run. Projection by dot products is right as long as the placed
  // rows have unit length.
  const float delta[3] = {end.x - start.x, end.y - start.y, end.z - start.z};
  const float rel[3] = {start.x - placed.m[3][0], start.y - placed.m[3][1], start.z - placed.m[3][2]};
  for (int a = 0; a < 3; ++a) {
    s[a] = rel[0] * placed.m[a][0] + rel[1] * placed.m[a][1] + rel[2] * placed.m[a][2];
    d[a] = delta[0] * placed.m[a][0] + delta[1] * placed.m[a][1] + delta[2] * placed.m[a][2];
  }
  // t0 and t1 bound the part of the segment inside all axis ranges handled so far. With t0
  // starting at 0, a segment that begins inside the box gives distance 0, which still counts as a
  // hit.
  float t0 = 0.0f, t1 = 1.0f;
  for (int a = 0; a < 3; ++a) {
    const float lo = -e[a], hi = e[a];
    // A segment running parallel to this pair of faces would divide by zero, so it is a miss when
    // it starts outside them, and otherwise the axis sets no limit.
    if (std::fabs(d[a]) < 1e-12f) {
      if (s[a] < lo || s[a] > hi) return -1.0f;
      continue;
    }
    // Example: start at -5, run 10, half extent 1 gives 0.4 and 0.6, so the box is entered at 0.4
    // of the segment, 4 units along. A negative run yields the two in reverse, hence the swap.
    float ta = (lo - s[a]) / d[a], tb = (hi - s[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = ta > t0 ? ta : t0;
    t1 = tb < t1 ? tb : t1;
    if (t0 > t1) return -1.0f;
  }
  const float length = std::sqrt(delta[0] * delta[0] + delta[1] * delta[1] + delta[2] * delta[2]);
  return t0 * length;
}

}  // namespace

void menu_grid_apply_catalogue(MenuObject* m) {
  RecordCatalogue* catalogue = get_record_catalogue();
  if (catalogue == nullptr || !record_catalogue_settled(catalogue)) return;
  // The import job sets the flags and fills the lists on the job worker:
  // one hold from the look at the flags to their clear, so a record stored
  // meanwhile is not cleared unseen.
  CatalogueEntriesLock hold(catalogue);
  // Records are copied after a change, or once for a new layout when other records exist:
  // menu_grid_set_mode clears catalogue_applied because freshly built items hold no record data.
  const bool apply = catalogue->records_changed != 0 || (m->catalogue_applied == 0 && catalogue->has_other_records != 0);
  if (!apply) return;
  // A large item's four cells are separate copies, so each is filled through the same
  // element_index and any of them can be read afterwards.
  for (auto& [key, item] : m->item_map) {
    const CatalogueRecord* shown = nullptr;
    if (entry_display_record_find(catalogue, m->mode_index, item.element_index, &shown) != 0) {
      const CatalogueRecord& best = *shown;
      std::memcpy(item.data, best.data, sizeof item.data);
      // The length is capped at the item's buffer size, so readers of data_length stay inside
      // data.
      item.data_length = best.data_length <= sizeof item.data ? best.data_length : uint32_t(sizeof item.data);
      item.display_name = best.name;
      item.value = best.value;
    } else {
      // Items without a record are wiped, or they would keep showing the one from an earlier pass.
      std::memset(item.data, 0, sizeof item.data);
      item.data_length = 0;
      item.display_name.clear();
      item.value = 0;
    }
  }
  catalogue->records_changed = 0;
  m->catalogue_applied = 1;
}

void MenuObject::menu_grid_update(float) { menu_grid_apply_catalogue(this); }

void PointerMenuObject::menu_grid_update(float dt) {
  menu_grid_apply_catalogue(this);
  if (dragging == 0) {
    // Raising the decay to the power dt makes the velocity loss depend on elapsed time and not on
    // the number of frames: two steps of dt / 2 decay it as much as one of dt.
    scroll_velocity *= std::pow(fc::kCoastDecay, dt);
    scroll_by(dt * scroll_velocity);
  } else {
    // While the pointer is held, pointer_menu_drag does the scrolling. Here the velocity just
    // fades, so a pointer that rests before release leaves little coasting.
    scroll_velocity *= std::pow(fc::kHoldDecay, dt);
  }
}

void ControllerMenuObject::attach_input_handler() {
  if (grid_element != nullptr) ui_element_set_handler(grid_element, new UiHandlerAdaptor(this, &controller_routine));
}

void PointerMenuObject::attach_input_handler() {
  if (grid_element != nullptr) ui_element_set_handler(grid_element, new UiHandlerAdaptor(this, &pointer_routine));
}

// Returns 1 when a direction is pressed or held, even if a clamp kept the selection in place. The
// kind of the current cell tells which quarter of a large item is selected, and so how far a step
// must go to leave it.
int32_t controller_menu_on_input(ControllerMenuObject* m, const UiInputEvent& event) {
  if (m->focus_flag == 0 || grid_input_paused()) return 0;
  const int32_t c0 = m->selected_column, r0 = m->selected_row;
  const MenuGridItem* at = grid_selected_item(m);
  const int32_t t = at ? at->kind : 0;
  Direction dir = direction_of(event.reserved_word);
  // A direction in reserved_word steps at once and restarts the repeat. Bits found just in mask
  // run the repeat timer below.
  if (dir != kNone) {
    m->repeating = 0;
    m->repeat_timer = 0.0f;
  } else if (direction_of(event.mask) != kNone) {
    m->repeat_timer += event.step_time;
    if (m->repeating == 0 && m->repeat_timer > fc::kRepeatDelay) {
      // Loading a whole period makes the first repeat fire in this same call, as the loop below
      // needs at least one period on the timer.
      m->repeat_timer = fc::kRepeatPeriod;
      m->repeating = 1;
    }
    bool go = false;
    // Several elapsed periods collapse into one step: a long frame moves the selection by one and
    // does not skip items. The loop ends because each pass takes a positive period off the timer.
    while (m->repeating != 0 && m->repeat_timer >= fc::kRepeatPeriod) {
      m->repeat_timer -= fc::kRepeatPeriod;
      go = true;
    }
    if (go) dir = direction_of(event.mask);
  }
  int32_t c = c0, r = r0;
  auto present = [m](int32_t x, int32_t y) { return grid_item_at(m, x, y) != nullptr; };
  switch (dir) {
    case kLeft: {
      // From the right half of a large item the step is two columns, to clear its left half.
      // Example: kind 4 at column 5, row 2 aims at column 3; if that cell is empty but column 3,
      // row 3 is filled, the selection goes there, beside the item's other row.
      const int32_t cp = c0 - (t == 2 || t == 4 ? 2 : 1);
      if (t != 0 && !present(cp, r0)) {
        const int32_t probe = t == 3 || t == 4 ? r0 + 1 : r0 - 1;
        if (present(cp, probe)) r = probe;
      }
      // The clamp does not ask for an item: the selection may come to rest on an empty cell, which
      // then counts as kind 0 for the next step.
      c = cp > 0 ? cp : 0;
      break;
    }
    case kRight: {
      // Mirror of the left step: kinds 1 and 3 are the left half and need two columns to get out.
      const int32_t cp = c0 + (t == 1 || t == 3 ? 2 : 1);
      if (t != 0 && !present(cp, r0)) {
        const int32_t probe = t == 3 || t == 4 ? r0 + 1 : r0 - 1;
        if (present(cp, probe)) r = probe;
      }
      c = cp < m->column_count - 1 ? cp : m->column_count - 1;
      break;
    }
    case kDown: {
      // Kinds 3 and 4 are the upper half, so down skips a row. The probe tries the item's other
      // column when the cell straight ahead is empty.
      const int32_t rp = r0 + (t == 3 || t == 4 ? 2 : 1);
      if (t != 0 && !present(c0, rp)) {
        const int32_t probe = t == 1 || t == 3 ? c0 + 1 : c0 - 1;
        if (present(probe, rp)) c = probe;
      }
      // The lowest row that can be reached is last_content_row - 1: 6 when it is 7, and row 0 in
      // the paired layouts, where it is 1.
      r = rp < m->last_content_row - 1 ? rp : m->last_content_row - 1;
      break;
    }
    case kUp: {
      const int32_t rp = r0 - (t == 1 || t == 2 ? 2 : 1);
      if (t != 0 && !present(c0, rp)) {
        const int32_t probe = t == 1 || t == 3 ? c0 + 1 : c0 - 1;
        if (present(probe, rp)) c = probe;
      }
      r = rp > 0 ? rp : 0;
      break;
    }
    case kNone: break;
  }
  m->selected_column = c;
  m->selected_row = r;
  // The sound tells the new cell's lock state; an empty cell counts as locked. No sound plays when
  // a clamp held the selection.
  if (c != c0 || r != r0) sound_trigger(grid_item_unlocked(m, c, r) ? fc::kSoundStepOpen : fc::kSoundStepLocked);
  // The grid's element is offered input before the screens: it keeps only
  // the steps, so their confirm and back presses reach them.
  return dir != kNone || direction_of(event.mask) != kNone ? 1 : 0;
}

int32_t pointer_menu_on_input(PointerMenuObject* m, const UiInputEvent& event) {
  if (m->focus_flag == 0 || grid_input_paused()) return 0;
  // The pick must come before the drag, since a new press resets press_time in the drag and the
  // pick needs the duration of the press before it.
  pointer_menu_pick(m, event);
  pointer_menu_drag(m, event, event.step_time);
  return event.has_focus_marker != 0 || int32_t(event.marker_count) >= 1 ? 1 : 0;
}

void pointer_menu_pick(PointerMenuObject* m, const UiInputEvent& event) {
  // A press that lasted kTapTime or longer was a drag and picks nothing.
  if (event.has_focus_marker == 0 || !(m->press_time < fc::kTapTime) || menu_camera == nullptr ||
      menu_scene == nullptr)
    return;
  Vec4 start, direction;
  keyframe_camera_screen_ray(menu_camera, event.focus_marker_position[0], event.focus_marker_position[1],
                             menu_camera->zoom, &start, &direction);
  const Vec4 end{start.x + direction.x * fc::kPickLength, start.y + direction.y * fc::kPickLength,
                 start.z + direction.z * fc::kPickLength, 1.0f};
  // Starting at the distance limit drops boxes beyond it, and a value still equal to it after the
  // loops means that nothing was hit.
  float best = fc::kPickDistance;
  for (int32_t r = 0; r < m->row_count; ++r)
    for (int32_t c = 0; c < m->column_count; ++c) {
      if (grid_item_at(m, c, r) == nullptr) continue;
      Mat44 placed;
      float extents[3];
      grid_item_block_transform(&placed, menu_scene, c, r, extents);
      const float d = segment_box_distance(start, end, placed, extents);
      if (d >= 0.0f && d < best) {
        // A nearer hit replaces an earlier one, so the front item wins where boxes overlap on
        // screen. The selection moves to locked items as well.
        m->selected_column = c;
        m->selected_row = r;
        best = d;
      }
    }
  // Without the hit test, a tap beside the grid would start the item selected before.
  if (best < fc::kPickDistance && grid_item_unlocked(m, m->selected_column, m->selected_row))
    action_invoke_id10(&action_state);
}

void pointer_menu_drag(PointerMenuObject* m, const UiInputEvent& event, float dt) {
  if (int32_t(event.marker_count) < 1) {
    m->dragging = 0;
    return;
  }
  m->press_time += dt;
  if (m->dragging == 0) {
    // The first event of a press just records the position below. Scrolling from it would jump by
    // the distance to where the last press ended.
    m->press_time = 0.0f;
    m->dragging = 1;
  } else {
    const float s = (event.last_marker_position[1] - m->last_pointer[1]) * fc::kDragScale;
    scroll_by(s);
    const float v = dt > 0.0f ? s / dt : 0.0f;
    // The faster speed is kept, so a slow last sample does not kill a flick: s = 0.5 over dt =
    // 0.02 gives 25, which replaces 10 but not 30. The decay in menu_grid_update lets slower or
    // reversed movement take over later.
    if (!(std::fabs(m->scroll_velocity) > std::fabs(v))) m->scroll_velocity = v;
  }
  for (int i = 0; i < 3; ++i) m->last_pointer[i] = event.last_marker_position[i];
}

}  // namespace vantor
