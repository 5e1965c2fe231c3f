// The front-end action queue: the history of navigation actions that led to
// the screen now shown, the action table that runs each action's handler,
// and the page that is told when the history steps back. One program-wide
// queue; main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/threads/broadcast_listener.h"

namespace vantor {

inline constexpr int32_t kActionQueueCapacity = 256;
// A push keeps the count at this at most.
inline constexpr int32_t kActionQueuePushLimit = 255;

struct ActionEntry {
  int32_t action = 0;     // 0..255 once recorded
  int32_t argument = -1;  // for the page the entry returns to; -1 none
  int32_t extra = 0;      // only set_newest_extra writes it
};

// The page side of the queue: the newest page registers itself, and a step
// back hands it the entry's saved argument, then its extra word.
class ActionQueuePage {
 public:
  virtual ~ActionQueuePage() = default;
  virtual void page_restore_argument(int32_t argument) {}
  virtual void page_restore_extra(int32_t extra) {}
};

// An action's handler; flag 1 runs it forwards (a push), 0 backwards (a step back).
using ActionHandler = void (*)(int32_t action, int32_t flag);

// One row of the action table.
struct ActionRecord {
  int32_t action;
  int32_t title_message;
  ActionHandler handler;
};

// Installs the action table the look-ups search in order (the rows are kept,
// not copied); null or 0 rows leave no action known.
void action_table_install(const ActionRecord* rows, size_t count);

// What the queue reaches above the core: the navigation report and the
// active user. The title's start-up installs them; without them nothing is
// reported and no user is active.
class ActionQueueServices {
 public:
  virtual ~ActionQueueServices() = default;
  // An action was accepted into the queue.
  virtual void action_report(int32_t action) = 0;
  // The user who controls the front end, -1 for none.
  virtual int32_t active_user_index() = 0;
};
ActionQueueServices& action_queue_services();
// Null restores the do-nothing services; not owned.
void action_queue_services_set(ActionQueueServices* services);

class ActionQueue : public BroadcastListener {
 public:
  // Every entry {0, -1, 0}, the marks -1, the other words 0, no page.
  ActionQueue();
  // Takes the queue off the listener list, listed or not.
  ~ActionQueue() override;
  // Broadcasts change nothing here.
  void notify(uint32_t message) override;

  ActionEntry entries[kActionQueueCapacity];
  int32_t count = 0;
  ActionQueuePage* current_page = nullptr;  // not owned
  uint8_t registered = 0;
  uint8_t flag = 0;
  int32_t mark_a = -1;
  int32_t mark_b = -1;
  int32_t visit_counter = 0;
  int32_t reserved_word = 0;
  int32_t choice_word = 0;  // the group the grouped entry list shows
};

// Constructs a queue in memory of sizeof(ActionQueue).
ActionQueue* action_queue_construct(void* memory);
// The program-wide queue, made on first use; never null.
ActionQueue* action_queue_get();
void action_queue_destruct(ActionQueue* queue);
// flags bit 0: also frees the queue.
void action_queue_delete(ActionQueue* queue, uint32_t flags);

// Below the limit, runs the action's handler forwards, then records the
// action with argument -1 and reports it; false (and nothing done) when the
// queue holds 255 entries or the action has no row.
bool action_queue_push(ActionQueue* queue, int32_t action);
// Records {low 8 bits of action, argument} without handler or report;
// refused once the queue holds 256 entries.
void action_queue_append(ActionQueue* queue, int32_t action, int32_t argument);
// Count 0; the entries keep their contents.
void action_queue_clear(ActionQueue* queue);
// Cleared, then {action, argument} appended: the queue starts again there.
void action_queue_restart(ActionQueue* queue, int32_t action, int32_t argument);
// The action of the newest entry, -1 when the queue is empty.
int32_t action_queue_last_action(const ActionQueue* queue);
// The action of the entry below the newest, -1 with fewer than two entries.
int32_t action_queue_previous_action(const ActionQueue* queue);
// Whether a recorded entry holds the action (compared whole: a code above
// 255 is never found).
bool action_queue_contains(const ActionQueue* queue, int32_t action);
int32_t action_queue_count(const ActionQueue* queue);
uint8_t action_queue_flag(const ActionQueue* queue);
void action_queue_set_flag(ActionQueue* queue, int32_t value);
// The newest entry's extra word or argument; nothing on an empty queue.
void action_queue_set_newest_extra(ActionQueue* queue, int32_t value);
void action_queue_set_newest_argument(ActionQueue* queue, int32_t value);
// The screens' words: mark a, mark b and the reserved word.
void action_queue_set_word_a(ActionQueue* queue, int32_t value);
void action_queue_set_word_b(ActionQueue* queue, int32_t value);
void action_queue_set_word_d(ActionQueue* queue, int32_t value);
int32_t action_queue_word_d(const ActionQueue* queue);
int32_t action_queue_mark_a(const ActionQueue* queue);
int32_t action_queue_mark_b(const ActionQueue* queue);
// The points total the grid's details screen last saw is mark a (-1: none yet).
inline int32_t action_queue_points_get(const ActionQueue* queue) { return action_queue_mark_a(queue); }
inline void action_queue_points_set(ActionQueue* queue, int32_t value) { action_queue_set_word_a(queue, value); }
// The group choice: written by the group list, read by the grouped list.
inline void action_queue_set_choice(ActionQueue* queue, int32_t value) { queue->choice_word = value; }
inline int32_t action_queue_get_choice(const ActionQueue* queue) { return queue->choice_word; }
int32_t action_queue_visit_counter(const ActionQueue* queue);
void action_queue_visit_counter_increment(ActionQueue* queue);
void action_queue_visit_counter_reset(ActionQueue* queue);
// The first call puts the queue on the listener list; later ones do nothing.
void action_queue_register_once(ActionQueue* queue);
// On (low byte non-zero): listed unless it is already; off: its first
// occurrence removed. The registered byte is left as it is.
void action_queue_set_listening(ActionQueue* queue, int32_t on);

// With two entries or more: drops the newest, runs the action that is newest
// now backwards and, when the action has a row and a page is current, hands
// the page the entry's argument and then its extra word. True when the
// action had a row; with fewer than two entries false and nothing changes.
bool action_queue_back(ActionQueue* queue);
// action_queue_back on the program-wide queue.
bool action_queue_go_back();
// Runs the action's handler with the flag; false when the action has no row.
bool action_handler_invoke(int32_t action, int32_t flag);
// The title message of an action, 0 when the action has no row.
int32_t id_table_lookup(int32_t action);
// The active user, 0 when none is active.
int32_t active_user_index_or_zero();

}  // namespace vantor
