// The background work queue: work functions run on one worker thread, their
// completions on the main thread at the start of the next fixed step.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/threads/node_pool.h"
#include "platform/threads/sync.h"
#include "platform/threads/thread.h"

namespace vantor {

using WorkFunction = void (*)(void* argument);

constexpr uint32_t kWorkItemStop = 1;

struct WorkItem {
  WorkFunction work = nullptr;        // worker thread; 0 only in the stop item
  WorkFunction completion = nullptr;  // main thread, after work returned
  void* argument = nullptr;
  uint32_t flags = 0;
};

struct WorkNode {
  WorkNode* next;
  WorkNode* prev;
  WorkItem item;
  uint32_t sequence;
};

// The nodes every work queue's lists borrow.
extern NodePool<WorkNode> work_node_pool;
// Builds the pool's 1,000 free nodes (once) and registers the thunk that
// frees them at exit.
void work_node_pool_init();

class WorkQueue : public GameThread {
 public:
  WorkQueue();  // work_queue_construct
  ~WorkQueue() override;
  int32_t run() override;

  Lock lock;             // guards current, pending, finished and sequence
  Semaphore free_slots;  // posts allowed before the worker takes one
  Semaphore items;       // items waiting for the worker
  WorkNode* current = nullptr;
  PooledList<WorkNode> pending;
  PooledList<WorkNode> finished;
  uint32_t sequence = 0;

  // The thread that runs completions, and how deep it is inside them; a post
  // that finds no free node uses these to free nodes instead of deadlocking.
  std::atomic<uint32_t> completer{0};
  int32_t completing = 0;
};

void work_item_set(WorkItem& item, WorkFunction work, WorkFunction completion, void* argument,
                   uint32_t flags);
// Posts a copy of the item and returns its node. Blocks while the worker has
// not taken 1000 posted items, and while the pool has no node to lend.
// Returns nullptr (nothing posted) only when called from inside a completion
// with every node busy, where waiting could never end.
WorkNode* work_queue_enqueue(WorkQueue& queue, const WorkItem& item);
void work_queue_post_stop(WorkQueue& queue);
void work_queue_run_completions(WorkQueue& queue);
bool work_queue_is_idle(WorkQueue& queue);

struct WorkQueueHolder {
  WorkQueue* queue = nullptr;
};
extern WorkQueueHolder* work_queue_holder;

void work_queue_start(WorkQueueHolder* holder);
WorkNode* work_queue_post(WorkQueueHolder* holder, const WorkItem* item);
// Runs the completions of every finished item on the calling thread.
void work_queue_complete_pending(WorkQueueHolder* holder);
bool work_queue_holder_is_idle(WorkQueueHolder* holder);
// The items posted and not yet through their completion (0 without a queue).
uint32_t work_queue_outstanding(WorkQueueHolder* holder);
// Waits until nothing is pending, running or awaiting completion, running
// completions meanwhile.
void work_queue_wait_idle(WorkQueueHolder* holder);
// Posts the stop item, joins the worker and deletes the queue; items posted
// before the stop still run.
void work_queue_stop(WorkQueueHolder* holder);

}  // namespace vantor
