// The front-end action queue: the history of navigation actions that led to
// the screen now shown, and the page that is told when the history steps
// back.
#pragma once

#include <cstdint>
#include <vector>

namespace vantor {

struct ActionEntry {
  int32_t action = 0;
  int32_t argument = 0;
  int32_t extra = 0;
};

// The page side of the queue: the newest page registers itself, and a step
// back hands it the entry's saved argument and extra word.
class ActionQueuePage {
 public:
  virtual ~ActionQueuePage() = default;
  virtual void page_restore_argument(int32_t argument) {}
  virtual void page_restore_extra(int32_t extra) {}
};

struct ActionQueue {
  std::vector<ActionEntry> entries;
  ActionQueuePage* current_page = nullptr;  // not owned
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
// The action of the entry below the newest, -1 with fewer than two entries.
int32_t action_queue_previous_action(const ActionQueue* queue);
// The newest entry's extra word; nothing on an empty queue.
void action_queue_set_newest_extra(ActionQueue* queue, int32_t value);
inline void action_queue_set_top_selection(ActionQueue* queue, int32_t index) {
  action_queue_set_newest_extra(queue, index);
}
// With two entries or more: drops the newest, runs the action that is newest
// now backwards and, when the action is in the action table, hands its
// argument and extra word to the current page. True when the page was told.
bool action_queue_back(ActionQueue* queue);
// Runs the action's handler with the direction flag; false when the action
// is not in the action table.
bool action_handler_invoke(int32_t action, int32_t flag);
// The title message of an action, 0 when the action is not in the table.
int32_t id_table_lookup(int32_t action);
// True while no pop-up of the front end waits to be shown.
bool global_list_empty();
// Opens the front-end panel host with a panel of the queue's newest actions.
void action_panel_open(ActionQueue* queue);
// Shows a plain UI layer of the kind on the current stage.
void ui_overlay_show(ActionQueue* queue, int32_t kind, int32_t argument);

}  // namespace vantor
