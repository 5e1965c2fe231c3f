/*
 * Offers input events to the elements in the manager's input list and hands unclaimed ones to its
 * fallback handler. Both routes bring marked lists up to date first, so the order searched follows
 * the current tree. A pointer gesture spans several calls: the press point, last point and held
 * byte persist here, while the captured element is kept in the manager.
 */
#include "ui/toolkit/ui_input.h"

#include "ui/constants.h"
#include "ui/toolkit/ui_manager.h"

namespace vantor {

namespace uc = ui_constants;

namespace {
float g_press[2] = {};
float g_last[2] = {};
uint8_t g_held = 0;

int32_t to_fallback(UiManager* m, int32_t source, UiInputEvent* event, int32_t result) {
  if (result == 0 && m != nullptr && m->fallback_handler != nullptr)
    return m->fallback_handler->handle_event(nullptr, source, event);
  return result;
}
}  // namespace

int32_t ui_input_dispatch(UiInputEvent* event) {
  UiManager* m = ui_manager_get();
  if (m == nullptr) return 0;
  ui_draw_lists_rebuild();
  // The count is read afresh: a handler may change the tree, but the list
  // stays as built until the next rebuild.
  for (int32_t k = m->input_list.count - 1; k >= 0; --k) {
    UiElement* e = m->input_list.entries[k];
    if (e != nullptr && e->handle_input(kUiInputList, event)) return 1;
  }
  return to_fallback(m, kUiFallbackList, event, 0);
}

// Compares squares, so no root is needed: an offset of (3, 4) tests 25. A distance exactly at the
// threshold is outside.
uint8_t ui_points_within_drag(const float* a, const float* b) {
  const float dx = a[0] - b[0];
  const float dy = a[1] - b[1];
  return dx * dx + dy * dy < uc::kDragThresholdSquared ? 1 : 0;
}

int32_t ui_pointer_route(UiInputEvent* event) {
  UiManager* m = ui_manager_get();
  if (m == nullptr) return 0;
  ui_draw_lists_rebuild();
  const bool held = int32_t(event->marker_count) > 0;
  const float position[2] = {event->last_marker_position[0], event->last_marker_position[1]};
  if (g_held == 0 && held) {
    g_press[0] = position[0];
    g_press[1] = position[1];
  }
  int32_t result = 0;
  if (held) {
    if (UiElement* captured = m->captured) {
      captured->handle_input(kUiPointerHeld, event);
      // The handler may have destroyed it; the manager then forgot it.
      if (m->captured == captured) ui_element_set_pressed(captured, ui_element_hit_test(captured, position));
      // g_last is still the point of the previous held call, as it is updated only after this
      // search. On a gesture's second call it equals the press point.
      result = 1;
    } else if (ui_points_within_drag(g_press, g_last)) {
      for (int32_t k = m->input_list.count - 1; k >= 0; --k) {
        UiElement* e = m->input_list.entries[k];
        if (e == nullptr || !ui_element_hit_test(e, position)) continue;
        // Capture and highlight precede the handler, which may destroy the element; nothing
        // touches it afterwards.
        m->captured = e;
        ui_element_set_pressed(e, 1);
        e->handle_input(kUiPointerPress, event);
        result = 1;
        break;
      }
    }
    g_last[0] = position[0];
    g_last[1] = position[1];
  } else {
    g_press[0] = g_press[1] = 0.0f;
    if (UiElement* captured = m->captured) {
      // The release is judged at the last held position, not at this event's own.
      const bool inside = ui_element_hit_test(captured, g_last) != 0;
      captured->handle_input(inside ? kUiPointerReleaseInside : kUiPointerReleaseOutside, event);
      if (m->captured == captured) ui_element_set_pressed(captured, 0);
      m->captured = nullptr;
      result = 1;
    }
  }
  g_held = held ? 1 : 0;
  return to_fallback(m, kUiFallbackPointer, event, result);
}

// The manager's captured element is not touched here.
void ui_pointer_router_reset() {
  g_press[0] = g_press[1] = g_last[0] = g_last[1] = 0.0f;
  g_held = 0;
}

}  // namespace vantor
