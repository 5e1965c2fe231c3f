/*
 * Keeps the navigation history as a stack, newest entry last, and steps back through it by running
 * the handler of the entry below and passing its saved words to the current page. Handlers and
 * titles are both looked up through find_action, which answers null for every action, so no
 * handler runs and titles are 0.
 */
#include "core/action_queue.h"

namespace vantor {

namespace {
// The action table's rows (action, title message, handler) arrive with the
// menu actions; until then no action has a row.
struct ActionRecord {
  int32_t action;
  int32_t title_message;
  void (*handler)(int32_t action, int32_t flag);
};

const ActionRecord* find_action(int32_t) { return nullptr; }
}  // namespace

ActionQueue* action_queue_get() {
  static ActionQueue queue;
  return &queue;
}

void action_queue_clear(ActionQueue* queue) {
  if (queue) queue->entries.clear();
}

void action_queue_append(ActionQueue* queue, int32_t action, int32_t argument) {
  // Only the low byte of the action is kept, so 0x105 is stored as 5. Stored actions are thus 0 to
  // 255 and cannot be mistaken for the -1 that means no entry.
  if (queue) queue->entries.push_back({action & 0xFF, argument, 0});
}

int32_t action_queue_last_action(const ActionQueue* queue) {
  if (!queue || queue->entries.empty()) return -1;
  return queue->entries.back().action;
}

int32_t action_queue_previous_action(const ActionQueue* queue) {
  if (!queue || queue->entries.size() < 2) return -1;
  return queue->entries[queue->entries.size() - 2].action;
}

void action_queue_set_newest_extra(ActionQueue* queue, int32_t value) {
  if (queue && !queue->entries.empty()) queue->entries.back().extra = value;
}

bool action_queue_back(ActionQueue* queue) {
  if (!queue || queue->entries.size() < 2) return false;
  queue->entries.pop_back();
  // A copy, because a handler that appends to the queue could move the entries and leave a
  // reference dangling.
  const ActionEntry e = queue->entries.back();
  if (!action_handler_invoke(e.action, 0)) return false;
  // Read after the handler has run, so a page that the handler registers is the one that gets the
  // words.
  if (ActionQueuePage* page = queue->current_page) {
    page->page_restore_argument(e.argument);
    page->page_restore_extra(e.extra);
  }
  return true;
}

bool action_handler_invoke(int32_t action, int32_t flag) {
  const ActionRecord* record = find_action(action);
  if (!record) return false;
  // A row without a handler still counts as found.
  if (record->handler) record->handler(action, flag);
  return true;
}

int32_t id_table_lookup(int32_t action) {
  const ActionRecord* record = find_action(action);
  return record ? record->title_message : 0;
}

// The front end's pop-up list arrives with the pop-ups themselves.
bool global_list_empty() { return true; }

void action_panel_open(ActionQueue* queue) {
  if (queue) ++queue->panels_opened;
}

void ui_overlay_show(ActionQueue* queue, int32_t, int32_t) {
  if (queue) ++queue->overlays_shown;
}

}  // namespace vantor
