/*
 * Records navigation actions in a fixed array used as a stack, and runs their handlers through an
 * installed table. A push looks the action up, runs its handler forwards and then records and
 * reports it; a step back drops the newest entry, runs the one below it backwards and hands its
 * saved words to the current page. Append and restart write entries without touching the table.
 * The table and the services are shared by every queue, so the table has to be installed before a
 * push or a step back can succeed.
 */
#include "core/text/action_queue.h"

#include <new>

namespace vantor {

namespace {

// Borrowed rows: they must stay valid for as long as look-ups are made.
const ActionRecord* g_rows = nullptr;
size_t g_row_count = 0;

// Without the title: nothing reported, no user active.
class NoQueueServices final : public ActionQueueServices {
 public:
  void action_report(int32_t action) override {}
  int32_t active_user_index() override { return -1; }
};

NoQueueServices g_no_services;
// Never null, so callers use it unchecked; setting null puts the do-nothing services back.
ActionQueueServices* g_services = &g_no_services;

// When two rows have the same action, the earlier one wins.
const ActionRecord* find_action(int32_t action) {
  for (size_t i = 0; i < g_row_count; ++i)
    if (g_rows[i].action == action) return &g_rows[i];
  return nullptr;
}

}  // namespace

void action_table_install(const ActionRecord* rows, size_t count) {
  g_rows = rows;
  // A null table gets count 0 whatever was passed, so the search loop never touches the null
  // pointer.
  g_row_count = rows != nullptr ? count : 0;
}

ActionQueueServices& action_queue_services() { return *g_services; }
void action_queue_services_set(ActionQueueServices* services) {
  g_services = services != nullptr ? services : &g_no_services;
}

ActionQueue::ActionQueue() = default;

ActionQueue::~ActionQueue() { pointer_list_remove(this); }

void ActionQueue::notify(uint32_t) {}

ActionQueue* action_queue_construct(void* memory) { return new (memory) ActionQueue; }

ActionQueue* action_queue_get() {
  // Lives to the end of the process: nothing destroys it.
  static ActionQueue* queue = action_queue_construct(::operator new(sizeof(ActionQueue)));
  return queue;
}

// Ends the object but keeps its memory, for queues built in storage the caller owns.
void action_queue_destruct(ActionQueue* queue) {
  if (queue != nullptr) queue->~ActionQueue();
}

void action_queue_delete(ActionQueue* queue, uint32_t flags) {
  if (queue == nullptr) return;
  action_queue_destruct(queue);
  if (flags & 1) ::operator delete(queue);
}

bool action_queue_push(ActionQueue* queue, int32_t action) {
  if (queue->count >= kActionQueuePushLimit) return false;
  // The handler runs first: one that pushes records its own entry first.
  if (!action_handler_invoke(action, 1)) return false;
  // Checked again because the handler may have added entries since the first test. The slot is
  // also chosen only now: with 10 entries, a handler that pushes once fills index 10 and this
  // action goes to index 11.
  if (queue->count >= kActionQueueCapacity) return false;
  ActionEntry& e = queue->entries[queue->count];
  // Only the low byte is kept, so 300 is stored as 44, while the handler and the report get the
  // whole number.
  e.action = action & 0xFF;
  e.argument = -1;
  ++queue->count;
  g_services->action_report(action);
  return true;
}

void action_queue_append(ActionQueue* queue, int32_t action, int32_t argument) {
  // The count is used as an index, so a negative one is refused too.
  if (queue->count < 0 || queue->count >= kActionQueueCapacity) return;
  ActionEntry& e = queue->entries[queue->count];
  e.action = action & 0xFF;
  e.argument = argument;
  ++queue->count;
}

void action_queue_clear(ActionQueue* queue) { queue->count = 0; }

void action_queue_restart(ActionQueue* queue, int32_t action, int32_t argument) {
  action_queue_clear(queue);
  action_queue_append(queue, action, argument);
}

int32_t action_queue_last_action(const ActionQueue* queue) {
  return queue->count > 0 ? queue->entries[queue->count - 1].action : -1;
}

int32_t action_queue_previous_action(const ActionQueue* queue) {
  return queue->count >= 2 ? queue->entries[queue->count - 2].action : -1;
}

bool action_queue_contains(const ActionQueue* queue, int32_t action) {
  for (int32_t i = 0; i < queue->count; ++i)
    if (queue->entries[i].action == action) return true;
  return false;
}

int32_t action_queue_count(const ActionQueue* queue) { return queue->count; }
uint8_t action_queue_flag(const ActionQueue* queue) { return queue->flag; }
void action_queue_set_flag(ActionQueue* queue, int32_t value) { queue->flag = uint8_t(value); }

void action_queue_set_newest_extra(ActionQueue* queue, int32_t value) {
  if (queue->count > 0) queue->entries[queue->count - 1].extra = value;
}

void action_queue_set_newest_argument(ActionQueue* queue, int32_t value) {
  if (queue->count > 0) queue->entries[queue->count - 1].argument = value;
}

void action_queue_set_word_a(ActionQueue* queue, int32_t value) { queue->mark_a = value; }
void action_queue_set_word_b(ActionQueue* queue, int32_t value) { queue->mark_b = value; }
void action_queue_set_word_d(ActionQueue* queue, int32_t value) { queue->reserved_word = value; }
int32_t action_queue_word_d(const ActionQueue* queue) { return queue->reserved_word; }
int32_t action_queue_mark_a(const ActionQueue* queue) { return queue->mark_a; }
int32_t action_queue_mark_b(const ActionQueue* queue) { return queue->mark_b; }
int32_t action_queue_visit_counter(const ActionQueue* queue) { return queue->visit_counter; }
void action_queue_visit_counter_increment(ActionQueue* queue) { ++queue->visit_counter; }
void action_queue_visit_counter_reset(ActionQueue* queue) { queue->visit_counter = 0; }

void action_queue_register_once(ActionQueue* queue) {
  if (queue->registered) return;
  // Remembers that this call was made, not that the queue is listed now: after listening is
  // switched off, a further call does not list it again.
  queue->registered = 1;
  request_listener_add(queue);
}

void action_queue_set_listening(ActionQueue* queue, int32_t on) {
  // Only the low byte counts, so 256 means off.
  if (uint8_t(on) != 0)
    request_listener_add(queue);
  else
    pointer_list_remove(queue);
}

bool action_queue_back(ActionQueue* queue) {
  if (queue->count < 2) return false;
  // Dropped before the handler runs, so the handler already sees the destination as the newest
  // entry. From A, B, C the queue becomes A, B and B's handler runs with flag 0. The drop stands
  // even when B has no row and the answer is false.
  --queue->count;
  const ActionEntry& e = queue->entries[queue->count - 1];
  const bool found = action_handler_invoke(e.action, 0);
  // Before any page exists there is nobody to tell.
  if (found && queue->current_page != nullptr) {
    queue->current_page->page_restore_argument(e.argument);
    queue->current_page->page_restore_extra(e.extra);
  }
  return found;
}

bool action_queue_go_back() { return action_queue_back(action_queue_get()); }

bool action_handler_invoke(int32_t action, int32_t flag) {
  const ActionRecord* record = find_action(action);
  if (record == nullptr) return false;
  // A row without a handler still counts as known: its action can be pushed and stepped back to.
  if (record->handler != nullptr) record->handler(action, flag);
  return true;
}

int32_t id_table_lookup(int32_t action) {
  const ActionRecord* record = find_action(action);
  // A row whose title is 0 gives the same answer as an unknown action.
  return record != nullptr ? record->title_message : 0;
}

int32_t active_user_index_or_zero() {
  const int32_t user = g_services->active_user_index();
  return user == -1 ? 0 : user;
}

}  // namespace vantor
