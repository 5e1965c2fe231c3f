#include "core/action_queue.h"

namespace vantor {

ActionQueue* action_queue_get() {
  static ActionQueue queue;
  return &queue;
}

void action_queue_clear(ActionQueue* queue) {
  if (queue) queue->entries.clear();
}

void action_queue_append(ActionQueue* queue, int32_t action, int32_t argument) {
  if (queue) queue->entries.push_back({action, argument});
}

int32_t action_queue_last_action(const ActionQueue* queue) {
  if (!queue || queue->entries.empty()) return -1;
  return queue->entries.back().action;
}

void action_panel_open(ActionQueue* queue) {
  if (queue) ++queue->panels_opened;
}

void ui_overlay_show(ActionQueue* queue, int32_t, int32_t) {
  if (queue) ++queue->overlays_shown;
}

}  // namespace vantor
