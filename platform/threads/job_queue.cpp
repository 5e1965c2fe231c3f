#include "platform/threads/job_queue.h"

#include <mutex>
#include <new>

#include "kiln/kernel/kernel_objects.h"
#include "platform/threads/thread_constants.h"

namespace vantor {

namespace kk = kiln::kernel;

TaskWorker* task_worker = nullptr;

namespace {
std::mutex& instance_lock() {
  static std::mutex m;
  return m;
}

// Joins the worker before the process exits.
struct JobQueueExit {
  ~JobQueueExit() { job_queue_shutdown(); }
} job_queue_exit;
}  // namespace

TaskWorkerThread::TaskWorkerThread(std::list<Task*>* l)
    : GameThread(kTaskWorkerThreadName, kTaskWorkerStackSize), list(l) {
  kk::NtCreateEvent(&wake, nullptr, kk::kSynchronizationEvent, false);
}

TaskWorkerThread::~TaskWorkerThread() {
  if (wake != 0) kk::NtClose(wake);
}

int32_t TaskWorkerThread::run() {
  thread_set_priority_affinity(kTaskWorkerCodeWord);
  task_worker_loop(*this);
  return 0;
}

void task_worker_loop(TaskWorkerThread& worker) {
  while (!worker.stopping.load(std::memory_order_acquire)) {
    if (!worker.current) {
      LockGuard guard(&worker.lock);
      if (!worker.list->empty()) {
        worker.current = worker.list->front();
        worker.list->pop_front();
      }
    }
    if (worker.current) {
      uint32_t state = worker.current->state.load(std::memory_order_acquire);
      if (state == kTaskFirstStep) {
        worker.current->first_step();
      } else if (state == kTaskSecondStep) {
        worker.current->second_step();
      } else if (state == kTaskDone || state == kTaskDoneOther) {
        delete worker.current;
        worker.current = nullptr;
      } else {
        // Parked until another thread moves it on, which no one signals:
        // a look each nap instead of a core spent on looking.
        platform_sleep(kTaskWorkerParkedMs);
      }
      continue;
    }
    // Every add and the shutdown set the event, and it keeps a set that
    // came before the wait: an idle worker sleeps until there is work
    // instead of looking twice a second.
    if (worker.wake != 0) kk::NtWaitForSingleObjectEx(worker.wake, 1, false, nullptr);
    else platform_sleep(kTaskWorkerIdleMs);
  }
}

TaskWorker::TaskWorker() : worker(&worker_list) { thread_start(worker); }

TaskWorker::~TaskWorker() {
  worker.stopping.store(true, std::memory_order_release);
  if (worker.wake != 0) kk::NtSetEvent(worker.wake, nullptr);
  thread_join(worker);
  // The worker owns what it took and what waits for it: a task it did not
  // finish before the title ended goes with it.
  delete worker.current;
  worker.current = nullptr;
  std::list<Task*> left;
  {
    LockGuard guard(&worker.lock);
    left.swap(worker_list);
  }
  for (Task* task : left) delete task;
}

TaskWorker* job_queue_instance() {
  std::lock_guard<std::mutex> guard(instance_lock());
  if (!task_worker) task_worker = new (std::nothrow) TaskWorker;
  return task_worker;
}

void task_worker_add(TaskWorker& tw, Task* task) {
  {
    LockGuard guard(&tw.worker.lock);
    tw.worker_list.push_back(task);
  }
  if (tw.worker.wake != 0) kk::NtSetEvent(tw.worker.wake, nullptr);
}

void task_worker_clear(TaskWorker& tw) {
  LockGuard guard(&tw.worker.lock);
  tw.worker_list.clear();
}

void job_queue_cancel_all(TaskWorker* tw) {
  if (!tw) return;
  std::list<Task*> dropped;
  {
    LockGuard guard(&tw->worker.lock);
    dropped.swap(tw->worker_list);
  }
  // Outside the lock: a task's destructor may post to the queue.
  for (Task* task : dropped) delete task;
}

void job_queue_shutdown() {
  TaskWorker* tw;
  {
    std::lock_guard<std::mutex> guard(instance_lock());
    tw = task_worker;
    task_worker = nullptr;
  }
  if (!tw) return;
  // The main-thread lists own their tasks (their step deletes a finished
  // one): what is still queued when the title ends, a report of its
  // teardown say, goes with the queue.
  for (std::list<Task*>* list : {&tw->list_a, &tw->list_b, &tw->list_c}) {
    for (Task* task : *list) delete task;
    list->clear();
  }
  delete tw;
}

}  // namespace vantor
