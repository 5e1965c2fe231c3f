// Waits until the job queue's worker thread has run every task posted to it
// before the call: a marker task goes behind them, and the worker takes its
// tasks one at a time in order.
#pragma once

#include <atomic>
#include <memory>

#include "platform/threads/job_queue.h"
#include "wait_until.h"

namespace vantor::test {

inline bool worker_jobs_drain(int limit_ms = 20000) {
  TaskWorker* queue = job_queue_instance();
  if (queue == nullptr) return false;
  class Marker : public Task {
   public:
    explicit Marker(std::shared_ptr<std::atomic<bool>> ran) : ran_(std::move(ran)) {}
    void first_step() override {
      ran_->store(true);
      state.store(kTaskDone);
    }
    void second_step() override { state.store(kTaskDone); }

   private:
    std::shared_ptr<std::atomic<bool>> ran_;
  };
  auto ran = std::make_shared<std::atomic<bool>>(false);
  task_worker_add(*queue, new Marker(ran));
  return wait_until([&] { return ran->load(); }, limit_ms);
}

}  // namespace vantor::test
