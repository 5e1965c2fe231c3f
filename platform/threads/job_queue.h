// The job queue: tasks stepped by their state until they declare themselves
// done. Three lists are stepped on the main thread once per fixed step, one
// by the queue's own worker thread continuously.
#pragma once

#include <atomic>
#include <cstdint>
#include <list>

#include "kiln/kernel/kernel_types.h"
#include "platform/threads/sync.h"
#include "platform/threads/thread.h"

namespace vantor {

// 0 first step due, 1 second step due, 2 or 3 done (destroyed and removed),
// above 3 parked (left at the front, no step called).
constexpr uint32_t kTaskFirstStep = 0;
constexpr uint32_t kTaskSecondStep = 1;
constexpr uint32_t kTaskDone = 2;
constexpr uint32_t kTaskDoneOther = 3;

class Task {
 public:
  virtual ~Task() = default;
  virtual void first_step() = 0;
  virtual void second_step() = 0;
  // True while the task's first step found a service it needs absent (the
  // network, say): the main-thread list then steps the tasks behind it.
  virtual bool waiting() const { return false; }
  // Another thread may move a parked task on.
  std::atomic<uint32_t> state{kTaskFirstStep};
};

class TaskWorkerThread : public GameThread {
 public:
  explicit TaskWorkerThread(std::list<Task*>* list);
  ~TaskWorkerThread() override;
  int32_t run() override;

  Lock lock;  // guards *list
  std::list<Task*>* list;
  Task* current = nullptr;  // private to the worker thread

  // Shutdown ends the loop; a new task wakes an idle worker.
  std::atomic<bool> stopping{false};
  kiln::kernel::X_HANDLE wake = 0;
};

void task_worker_loop(TaskWorkerThread& worker);

class TaskWorker {
 public:
  // Starts the worker thread.
  TaskWorker();
  // Stops and joins the worker; tasks still listed are not destroyed.
  virtual ~TaskWorker();
  TaskWorker(const TaskWorker&) = delete;
  TaskWorker& operator=(const TaskWorker&) = delete;

  std::list<Task*> list_a;  // main thread
  std::list<Task*> list_b;  // main thread; a done front task waits for delay
  std::list<Task*> list_c;  // main thread; stepped only while a service is absent
  float delay = 0.0f;
  std::list<Task*> worker_list;
  TaskWorkerThread worker;
};

extern TaskWorker* task_worker;
// Created on first use; nullptr when the allocation failed (a later call
// tries again).
TaskWorker* job_queue_instance();
void task_worker_add(TaskWorker& tw, Task* task);
// Drops every waiting entry (tasks are not destroyed); the task being
// stepped goes on.
void task_worker_clear(TaskWorker& tw);
// The start-up's cancel: the waiting entries go as with task_worker_clear,
// and the dropped tasks are destroyed (the queue owns what it would have
// run). Nothing for a null queue.
void job_queue_cancel_all(TaskWorker* tw);
// Destroys the tasks still on the main-thread lists, stops the worker thread
// and destroys the job queue (also run at exit).
void job_queue_shutdown();

}  // namespace vantor
