/*
 * Drives two independent queues of platform requests from the main thread and moves blocking work
 * onto helper threads. A pump pops the oldest request, advances it once, then polls it; when it
 * ends it is finished and deleted, and the next one starts in the same pass. The pending list and
 * the current request are handled without the queue's lock, which covers the one-slot mailbox to
 * the worker thread. A worker's result comes back through the request's worker state, which the
 * next poll reads. Unwanted handles take a separate path, a locked list drained by one closing
 * thread.
 */
#include "online/platform/request_queue.h"

#include <new>

#include "kiln/kernel/kernel_objects.h"
#include "online/constants.h"
#include "platform/system/exit_table.h"
#include "platform/threads/thread.h"

namespace vantor {

namespace oc = online_constants;
namespace kk = kiln::kernel;

namespace {

// Leaves the node linked to itself, so unlinking it again changes nothing. The request destructor
// relies on this, because a popped node has already been unlinked.
void unlink(RequestNode* node) {
  node->next->prev = node->prev;
  node->prev->next = node->next;
  node->next = node;
  node->prev = node;
}

class RequestWorker : public GameThread {
 public:
  explicit RequestWorker(RequestQueue* queue) : GameThread(queue->worker_name, oc::kWorkerStackSize), queue_(queue) {}
  int32_t run() override {
    request_worker_run(queue_);
    return 0;
  }

 private:
  RequestQueue* queue_;
};

// The handle-close list: newest node first.
struct HandleCloseNode {
  HandleCloseNode* next;
  uint32_t handle;
};

HandleCloseNode* close_queue_head = nullptr;
uint32_t close_queue_event = 0;
bool close_queue_stopping = false;
Lock close_queue_lock;

class HandleCloseWorker : public GameThread {
 public:
  HandleCloseWorker() : GameThread(oc::kHandleCloseName, oc::kWorkerStackSize) {}
  int32_t run() override { return int32_t(handle_close_worker_run(nullptr)); }
};

HandleCloseWorker* g_close_worker = nullptr;
bool g_workers_running = false;

// The flag is raised under the lock before the event is set, so the woken worker sees it and later
// posts are refused. The event is closed after the join because the worker waits on it. Clearing
// the flag at the end lets the queue start a worker again.
void worker_stop(RequestQueue* queue) {
  if (!queue->worker) return;
  lock_enter(queue->lock);
  queue->stopping = true;
  lock_leave(queue->lock);
  kk::NtSetEvent(queue->wake_event, nullptr);
  thread_join(*queue->worker);
  delete queue->worker;
  queue->worker = nullptr;
  kk::NtClose(queue->wake_event);
  queue->wake_event = 0xFFFFFFFFu;
  lock_enter(queue->lock);
  queue->stopping = false;
  lock_leave(queue->lock);
}

}  // namespace

// Constant initialisation makes both queues usable before any dynamic initialiser runs; their
// locks stay without a record until start-up creates them.
constinit RequestQueue session_request_queue(oc::kSessionWorkerName);
constinit RequestQueue storage_request_queue(oc::kStorageWorkerName);

namespace {
void request_queue_release(RequestQueue* queue) {
  lock_destroy(queue->lock);
  request_queue_clear(&queue->pending);
}
void session_request_queue_exit() { request_queue_release(&session_request_queue); }
void storage_request_queue_exit() { request_queue_release(&storage_request_queue); }
}  // namespace

// A null lock record marks a queue not yet set up, so repeated calls neither create a second lock
// nor register the exit thunk twice.
void request_queues_init() {
  if (session_request_queue.lock.record == nullptr) {
    lock_create(session_request_queue.lock);
    exit_thunk_register(&session_request_queue_exit, "session_request_queue");
  }
  if (storage_request_queue.lock.record == nullptr) {
    lock_create(storage_request_queue.lock);
    exit_thunk_register(&storage_request_queue_exit, "storage_request_queue");
  }
}

PlatformRequest::PlatformRequest() { node.request = this; }

PlatformRequest::~PlatformRequest() {
  unlink(&node);
  // The overlapped block lives inside the request, so a pending operation must let go of it before
  // the memory is freed.
  kiln::xam::AsyncAbandon(&overlapped);
}

bool PlatformRequest::poll() { return request_poll_overlapped(this); }

// A worker result is consumed first: 3 ends the request without looking at the overlapped block,
// while 2 falls through, since the worker's stage may have started a call that is still pending.
// The acquire load pairs with the worker's release store, so what that stage wrote is visible
// here.
bool request_poll_overlapped(PlatformRequest* r) {
  const uint32_t worker = r->worker_state.load(std::memory_order_acquire);
  if (worker == 1) return true;
  if (worker == 3) {
    r->worker_state.store(0, std::memory_order_relaxed);
    return false;
  }
  if (worker == 2) r->worker_state.store(0, std::memory_order_relaxed);
  if (r->overlapped.status == kiln::xam::kErrorIoPending) return true;
  const uint32_t error = kiln::xam::XGetOverlappedExtendedError(&r->overlapped);
  if (error == 0 || r->tolerate_error) {
    // Cleared before advancing, so the tolerance covers one completed call and the next stage can
    // set it again for its own.
    r->tolerate_error = 0;
    return r->advance();
  }
  return r->fail(error);
}

// A node in no list is linked to itself, so the first two lines then do nothing. With A and B
// waiting, adding C gives A, B, C; adding A again gives B, C, A.
void list_move_to_tail(RequestNode* node, RequestNode* sentinel) {
  node->next->prev = node->prev;
  node->prev->next = node->next;
  node->next = sentinel;
  node->prev = sentinel->prev;
  sentinel->prev->next = node;
  sentinel->prev = node;
}

PlatformRequest* request_queue_pop(RequestNode* sentinel) {
  RequestNode* node = sentinel->next;
  // Only the sentinel has a null request, so reaching it means the list is empty.
  if (!node->request) return nullptr;
  unlink(node);
  return node->request;
}

PlatformRequest* request_queue_pop_last(RequestNode* sentinel) {
  RequestNode* node = sentinel->prev;
  if (!node->request) return nullptr;
  unlink(node);
  return node->request;
}

void request_queue_clear(RequestNode* sentinel) {
  while (PlatformRequest* r = request_queue_pop_last(sentinel)) delete r;
  unlink(sentinel);
}

void request_queue_finish_current(RequestQueue* queue) {
  PlatformRequest* r = queue->current;
  if (!r) return;
  // The request is still the queue's current one while it finishes, so the queue does not count as
  // idle until that is over.
  r->finish();
  queue->current = nullptr;
  delete r;
}

namespace {

void pump_steps(RequestQueue* queue) {
  for (;;) {
    if (!queue->current) {
      queue->current = request_queue_pop(&queue->pending);
      if (!queue->current) return;
      // A fresh request has no call to poll yet, so its first stage is run directly. One that
      // returns false here is finished at once and the loop takes the next.
      if (!queue->current->advance()) {
        request_queue_finish_current(queue);
        continue;
      }
    }
    if (queue->current->poll()) return;
    request_queue_finish_current(queue);
  }
}

}  // namespace

void request_queue_pump(RequestQueue* queue) {
  // A request's report may start another transfer, which pumps again while
  // the current request is still inside its step: that pump would finish and
  // delete it under its own feet, so the queue is left to the outer pump.
  if (queue->pumping) return;
  queue->pumping = true;
  pump_steps(queue);
  queue->pumping = false;
}

bool request_queue_idle(const RequestQueue* queue) {
  return queue->current == nullptr && queue->pending.next->request == nullptr;
}

void session_request_enqueue(PlatformRequest* request) {
  if (!request) return;
  // The request must know its queue before it runs, because handing a stage to the worker goes
  // through this pointer.
  request->queue = &session_request_queue;
  list_move_to_tail(&request->node, &session_request_queue.pending);
}

void storage_request_enqueue(PlatformRequest* request) {
  if (!request) return;
  request->queue = &storage_request_queue;
  list_move_to_tail(&request->node, &storage_request_queue.pending);
}

void platform_requests_pump() {
  request_queue_pump(&session_request_queue);
  request_queue_pump(&storage_request_queue);
}

bool platform_requests_idle() {
  return request_queue_idle(&session_request_queue) && request_queue_idle(&storage_request_queue);
}

bool request_run_on_worker(PlatformRequest* request) {
  // Set before posting: the worker may run the stage and store 2 or 3 before the post returns, and
  // a later store of 1 would overwrite that result and leave the request polling forever.
  request->worker_state.store(1, std::memory_order_relaxed);
  if (request->queue && request_worker_post(request->queue, request)) return true;
  request->worker_state.store(0, std::memory_order_relaxed);
  return false;
}

void request_queue_unlock(Lock& lock) { lock_leave(lock); }

bool request_worker_post(RequestQueue* queue, PlatformRequest* request) {
  if (queue->lock.record == nullptr) request_queues_init();
  lock_enter(queue->lock);
  // Without a worker nothing would take the request.
  const bool posted = queue->mailbox == nullptr && queue->worker != nullptr && !queue->stopping;
  if (posted) queue->mailbox = request;
  request_queue_unlock(queue->lock);
  if (posted) kk::NtSetEvent(queue->wake_event, nullptr);
  return posted;
}

void request_worker_run(RequestQueue* queue) {
  thread_set_priority_affinity(oc::kWorkerCode);
  for (;;) {
    // Several signals can merge into one wake-up, so the inner loop keeps taking from the mailbox
    // until it is empty. The stop flag counts only then, so a request already handed over still
    // gets its stage.
    kk::NtWaitForSingleObjectEx(queue->wake_event, 1, false, nullptr);
    for (;;) {
      lock_enter(queue->lock);
      PlatformRequest* r = queue->mailbox;
      queue->mailbox = nullptr;
      const bool stopping = queue->stopping;
      request_queue_unlock(queue->lock);
      if (!r) {
        if (stopping) return;
        break;
      }
      const bool more = r->advance();
      // The main thread may delete the request once it sees this.
      r->worker_state.store(more ? 2 : 3, std::memory_order_release);
    }
  }
}

int32_t request_queue_worker_start(RequestQueue* queue) {
  if (queue->lock.record == nullptr) request_queues_init();
  kk::NtCreateEvent(&queue->wake_event, nullptr, kk::kSynchronizationEvent, false);
  auto* worker = new (std::nothrow) RequestWorker(queue);
  // The worker is published only once its thread has started; otherwise it stays null and posts to
  // this queue return false.
  if (worker && thread_start(*worker)) {
    lock_enter(queue->lock);
    queue->worker = worker;
    lock_leave(queue->lock);
  } else {
    delete worker;
  }
  return 1;
}

void handle_close_deferred(uint32_t handle) {
  if (handle == 0xFFFFFFFFu) return;
  lock_enter(close_queue_lock);
  // Checked under the same lock as the insertion, so no node can be added after the closing thread
  // has seen the stop flag with an empty list and left.
  const bool worker = g_close_worker != nullptr && !close_queue_stopping;
  auto* node = worker ? new (std::nothrow) HandleCloseNode{close_queue_head, handle} : nullptr;
  if (node) close_queue_head = node;
  lock_leave(close_queue_lock);
  if (node)
    kk::NtSetEvent(close_queue_event, nullptr);
  else
    kk::NtClose(handle);  // no node (or no thread to take it): closed here
}

uint32_t handle_close_worker_run(void*) {
  thread_set_priority_affinity(oc::kWorkerCode);
  for (;;) {
    kk::NtWaitForSingleObjectEx(close_queue_event, 1, false, nullptr);
    for (;;) {
      lock_enter(close_queue_lock);
      HandleCloseNode* node = close_queue_head;
      if (node) close_queue_head = node->next;
      const bool stopping = close_queue_stopping;
      lock_leave(close_queue_lock);
      if (!node) {
        if (stopping) return 0;
        break;
      }
      // Closed outside the lock, so a slow close does not hold up threads adding handles. Handles
      // queued as A, B are closed B first.
      kk::NtClose(node->handle);
      delete node;
    }
  }
}

void platform_workers_start() {
  if (g_workers_running) return;
  g_workers_running = true;
  kk::NtCreateEvent(&close_queue_event, nullptr, kk::kSynchronizationEvent, false);
  auto* worker = new (std::nothrow) HandleCloseWorker;
  if (worker && thread_start(*worker)) {
    lock_enter(close_queue_lock);
    g_close_worker = worker;
    lock_leave(close_queue_lock);
  } else {
    delete worker;
  }
  request_queue_worker_start(&session_request_queue);
  request_queue_worker_start(&storage_request_queue);
}

void platform_workers_stop() {
  if (!g_workers_running) return;
  // The queue workers stop first, since a stage still running there may pass handles to the
  // closing thread, which drains its list before it exits.
  worker_stop(&session_request_queue);
  worker_stop(&storage_request_queue);
  lock_enter(close_queue_lock);
  close_queue_stopping = true;
  HandleCloseWorker* worker = g_close_worker;
  lock_leave(close_queue_lock);
  if (worker) {
    kk::NtSetEvent(close_queue_event, nullptr);
    thread_join(*worker);
    lock_enter(close_queue_lock);
    g_close_worker = nullptr;
    lock_leave(close_queue_lock);
    delete worker;
  }
  kk::NtClose(close_queue_event);
  close_queue_event = 0;
  lock_enter(close_queue_lock);
  close_queue_stopping = false;
  lock_leave(close_queue_lock);
  g_workers_running = false;
}

bool platform_workers_running() { return g_workers_running; }

}  // namespace vantor
