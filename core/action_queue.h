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
};

ActionQueue* action_queue_get();
void action_queue_clear(ActionQueue* queue);
void action_queue_append(ActionQueue* queue, int32_t action, int32_t argument);
// The action of the newest entry, -1 when the queue is empty.
int32_t action_queue_last_action(const ActionQueue* queue);

}  // namespace vantor
