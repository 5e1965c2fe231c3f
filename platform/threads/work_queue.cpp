#include "platform/threads/work_queue.h"

#include <new>

#include "platform/system/exit_table.h"
#include "platform/threads/thread_constants.h"

namespace vantor {

constinit NodePool<WorkNode> work_node_pool;

namespace {
void work_node_pool_exit() { node_pool_release(work_node_pool); }
}  // namespace

void work_node_pool_init() {
  if (work_node_pool.base != nullptr) return;
  node_pool_construct(work_node_pool, kWorkNodePoolSize);
  exit_thunk_register(&work_node_pool_exit, "work_node_pool");
}

WorkQueueHolder* work_queue_holder = nullptr;

WorkQueue::WorkQueue()
    : GameThread(kWorkQueueThreadName, kWorkQueueStackSize),
      free_slots(kWorkQueueSlots),
      items(0) {
  // A process that skipped start-up builds the pool with its first queue.
  work_node_pool_init();
  pending.pool = &work_node_pool;
  finished.pool = &work_node_pool;
}

WorkQueue::~WorkQueue() {
  pooled_list_clear(finished);
  pooled_list_clear(pending);
  // The stop item's node stays current when the worker ends; give it back.
  if (current) {
    node_pool_return(work_node_pool, current);
    current = nullptr;
  }
}

int32_t WorkQueue::run() {
  thread_set_priority_affinity(kWorkQueueCodeWord);
  for (;;) {
    semaphore_wait(items);
    bool stop = false;
    {
      LockGuard guard(&lock);
      if (pending.count > 0) current = pooled_list_unlink_head(pending);
      stop = current && (current->item.flags & kWorkItemStop) != 0;
    }
    // A slot frees as soon as an item is taken, not when it is finished.
    semaphore_release(free_slots);
    if (stop) return 0;
    if (current) {
      if (current->item.work) current->item.work(current->item.argument);
      LockGuard guard(&lock);
      pooled_list_append_node(finished, current);
      current = nullptr;
    }
  }
}

void work_item_set(WorkItem& item, WorkFunction work, WorkFunction completion, void* argument,
                   uint32_t flags) {
  item.work = work;
  item.completion = completion;
  item.argument = argument;
  item.flags = flags;
}

WorkNode* work_queue_enqueue(WorkQueue& queue, const WorkItem& item) {
  semaphore_wait(queue.free_slots);
  for (;;) {
    enum class Next { kWait, kComplete, kGiveUp } next = Next::kWait;
    lock_enter(queue.lock);
    WorkNode* node = pooled_list_push_back(queue.pending);
    if (node) {
      node->sequence = queue.sequence++;
      node->item = item;
    } else if (queue.completer.load(std::memory_order_relaxed) == current_thread_id()) {
      // Every lendable node is pending, running or finished, and only
      // completions give nodes back. On their own thread, run them; inside a
      // completion with none left the worker cannot progress (the lock is
      // ours), so waiting would never end.
      if (queue.finished.count > 0) next = Next::kComplete;
      else if (queue.completing > 0) next = Next::kGiveUp;
    }
    lock_leave(queue.lock);
    if (node) {
      semaphore_release(queue.items);
      return node;
    }
    if (next == Next::kGiveUp) {
      semaphore_release(queue.free_slots);
      return nullptr;
    }
    if (next == Next::kComplete) work_queue_run_completions(queue);
    else thread_sleep_us(100);
  }
}

void work_queue_post_stop(WorkQueue& queue) {
  WorkItem stop;
  work_item_set(stop, nullptr, nullptr, nullptr, kWorkItemStop);
  work_queue_enqueue(queue, stop);
}

void work_queue_run_completions(WorkQueue& queue) {
  LockGuard guard(&queue.lock);
  queue.completer.store(current_thread_id(), std::memory_order_relaxed);
  ++queue.completing;
  // Each node goes back to the pool before its completion runs, so a
  // completion that posts finds nodes; a nested run simply continues here.
  while (WorkNode* node = pooled_list_unlink_head(queue.finished)) {
    WorkItem item = node->item;
    node_pool_return(*queue.finished.pool, node);
    if (item.completion) item.completion(item.argument);
  }
  --queue.completing;
}

bool work_queue_is_idle(WorkQueue& queue) {
  LockGuard guard(&queue.lock);
  return queue.current == nullptr && queue.pending.count == 0 && queue.finished.count == 0;
}

void work_queue_start(WorkQueueHolder* holder) {
  holder->queue = new (std::nothrow) WorkQueue;
  if (holder->queue) thread_start(*holder->queue);
}

WorkNode* work_queue_post(WorkQueueHolder* holder, const WorkItem* item) {
  if (!holder || !holder->queue || !item) return nullptr;
  return work_queue_enqueue(*holder->queue, *item);
}

void work_queue_complete_pending(WorkQueueHolder* holder) {
  if (holder && holder->queue) work_queue_run_completions(*holder->queue);
}

bool work_queue_holder_is_idle(WorkQueueHolder* holder) {
  return !holder || !holder->queue || work_queue_is_idle(*holder->queue);
}

uint32_t work_queue_outstanding(WorkQueueHolder* holder) {
  if (!holder || !holder->queue) return 0;
  WorkQueue& queue = *holder->queue;
  LockGuard guard(&queue.lock);
  return uint32_t(queue.pending.count + queue.finished.count + (queue.current != nullptr ? 1 : 0));
}

void work_queue_wait_idle(WorkQueueHolder* holder) {
  if (!holder || !holder->queue) return;
  WorkQueue& queue = *holder->queue;
  for (;;) {
    if (work_queue_is_idle(queue)) return;
    thread_sleep_us(100);
    work_queue_run_completions(queue);
  }
}

void work_queue_stop(WorkQueueHolder* holder) {
  if (!holder || !holder->queue) return;
  work_queue_post_stop(*holder->queue);
  thread_join(*holder->queue);
  delete holder->queue;
  holder->queue = nullptr;
}

}  // namespace vantor
