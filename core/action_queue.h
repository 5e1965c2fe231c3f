// The front-end action queue.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

struct ActionEntry {
  int32_t action = 0;
  int32_t argument = 0;
};

struct ActionQueue {
  std::vector<ActionEntry> entries;
  // Counts of the panel and overlay calls below, until the UI's panel host
  // and overlay layer take them.
  uint32_t panels_opened = 0;
  uint32_t overlays_shown = 0;
};

ActionQueue* action_queue_get();
void action_queue_clear(ActionQueue* queue);
void action_queue_append(ActionQueue* queue, int32_t action, int32_t argument);
// The action of the newest entry, -1 when the queue is empty.
int32_t action_queue_last_action(const ActionQueue* queue);
// Opens the front-end panel host with a panel of the queue's newest actions.
void action_panel_open(ActionQueue* queue);
// Shows a plain UI layer of the kind on the current stage.
void ui_overlay_show(ActionQueue* queue, int32_t kind, int32_t argument);

}  // namespace vantor
