// Platform requests and the two request queues. Every asynchronous platform
// job is a PlatformRequest; the session queue and the storage queue each run
// one request at a time, in the order queued, pumped once per fixed step on
// the main thread. A request may hand one blocking stage to its queue's
// worker thread through the queue's one-request mailbox; handles that
// requests no longer need are closed by the handle-close thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "kiln/xam/xam_async.h"
#include "platform/threads/sync.h"

namespace vantor {

class GameThread;
class PlatformRequest;
class RequestQueue;

struct RequestNode {
  PlatformRequest* request = nullptr;  // null in a queue's sentinel
  RequestNode* next = this;
  RequestNode* prev = this;
};

class PlatformRequest {
 public:
  PlatformRequest();
  // Unlinks the node from any list and drops a pending operation of the block.
  virtual ~PlatformRequest();
  PlatformRequest(const PlatformRequest&) = delete;
  PlatformRequest& operator=(const PlatformRequest&) = delete;

  // The next stage: true while the request is still working. A kind gives
  // its own stages; one without a finish or a failure step keeps those here.
  virtual bool advance() { return false; }
  // True while a call or a worker stage is outstanding; once it ended, goes
  // on with the request (request_poll_overlapped).
  virtual bool poll();
  // Once, when the request ends, before it is destroyed.
  virtual void finish() {}
  // The extended error of a failed call: true keeps the request running.
  virtual bool fail(uint32_t error) { return false; }

  // 0 no worker stage, 1 handed to the worker, 2 it returned true, 3 false.
  std::atomic<uint32_t> worker_state{0};
  kiln::xam::XOVERLAPPED overlapped;
  int32_t stage = 0;
  // The next completed call counts as successful even when it failed.
  uint8_t tolerate_error = 0;
  RequestNode node;
  RequestQueue* queue = nullptr;
};

bool request_poll_overlapped(PlatformRequest* request);

class RequestQueue {
 public:
  // Constant-initialised; request_queues_init creates the lock.
  constexpr explicit RequestQueue(const char* name) : lock(Lock::Deferred{}), worker_name(name) {}
  RequestQueue(const RequestQueue&) = delete;
  RequestQueue& operator=(const RequestQueue&) = delete;

  PlatformRequest* current = nullptr;
  RequestNode pending;  // sentinel: oldest waiting request at pending.next
  Lock lock;            // guards mailbox and stopping
  uint32_t wake_event = 0xFFFFFFFFu;
  PlatformRequest* mailbox = nullptr;
  bool stopping = false;
  bool pumping = false;  // a pump is running on the main thread
  const char* worker_name;
  GameThread* worker = nullptr;
};

// The two queues' start-up: each lock created and the exit thunk that
// destroys it and then deletes the requests still waiting (newest first; the
// current one is left). A process that skipped start-up runs it at the first
// worker start or hand-over.
void request_queues_init();

extern RequestQueue session_request_queue;
extern RequestQueue storage_request_queue;

// Unlinks the node and links it in front of the sentinel (at the tail).
void list_move_to_tail(RequestNode* node, RequestNode* sentinel);
// The oldest (pop) or newest (pop_last) waiting request, unlinked; null when
// the list is empty.
PlatformRequest* request_queue_pop(RequestNode* sentinel);
PlatformRequest* request_queue_pop_last(RequestNode* sentinel);
// Deletes every waiting request, newest first, without finishing it.
void request_queue_clear(RequestNode* sentinel);
// Runs the queue until its current request has something outstanding or
// nothing is left.
void request_queue_pump(RequestQueue* queue);
void request_queue_finish_current(RequestQueue* queue);
bool request_queue_idle(const RequestQueue* queue);

// Null requests are ignored; a request in another list moves.
void session_request_enqueue(PlatformRequest* request);
void storage_request_enqueue(PlatformRequest* request);
void platform_requests_pump();
bool platform_requests_idle();

// Hands the request's next advance to its queue's worker: false (worker
// state back to 0) when the mailbox is taken.
bool request_run_on_worker(PlatformRequest* request);
bool request_worker_post(RequestQueue* queue, PlatformRequest* request);
// Leaves the queue's lock.
void request_queue_unlock(Lock& lock);
// The worker's body: hardware thread 5, then every mailbox request's advance
// until the queue stops.
void request_worker_run(RequestQueue* queue);
// The queue's wake event and worker thread.
int32_t request_queue_worker_start(RequestQueue* queue);

// The handle-close list, its event and its thread.
void handle_close_deferred(uint32_t handle);
uint32_t handle_close_worker_run(void* parameter);

// The handle-close thread, then the worker of the session queue and of the
// storage queue.
void platform_workers_start();
// Stops the three threads (each finishes what it holds) and joins them.
void platform_workers_stop();
bool platform_workers_running();

}  // namespace vantor
