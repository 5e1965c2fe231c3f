/*
 * Scripted tasks go onto the lists of the shared TaskWorker, job_queue_step drives them, and the
 * log shows which call came in which step. A task steers itself through its state field, from
 * start through updates to done, and the worker deletes it in a later step. The tests cover a list
 * run strictly from its head, one that waits out a delay and one that waits for a service to go
 * away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/service_registry.h"
#include "render/loader/job_queue_step.h"

namespace vantor {
namespace {

// Records the step number of each call; finishes as scripted.
class StepTask : public Task {
 public:
  StepTask(std::vector<std::string>* log, const char* name, int updates)
      : log_(log), name_(name), updates_(updates) {}
  ~StepTask() override { log_->push_back(name_ + " deleted"); }
  void first_step() override {
    log_->push_back(name_ + " start");
    // With updates_ at 0 the task is done at once and second_step is not reached, which would
    // count it down to -1.
    state = updates_ == 0 ? kTaskDone : kTaskSecondStep;
  }
  void second_step() override {
    log_->push_back(name_ + " update");
    if (--updates_ == 0) state = kTaskDone;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
  int updates_;
};

class JobQueueStepTest : public ::testing::Test {
 protected:
  void SetUp() override { tw = job_queue_instance(); }
  void TearDown() override { job_queue_shutdown(); }
  TaskWorker* tw = nullptr;
  std::vector<std::string> log;
};

TEST_F(JobQueueStepTest, PlainTasksRunOneAtATimeFromTheHead) {
  tw->list_a.push_back(new StepTask(&log, "a", 3));
  tw->list_a.push_back(new StepTask(&log, "b", 0));
  // Seven steps: a start, three updates and a delete for a, then a start and a delete for b, since
  // a deletion takes a step of its own.
  for (int step = 0; step < 7; ++step) job_queue_step(tw, 1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a start", "a update", "a update", "a update",
                                           "a deleted", "b start", "b deleted"}));
  EXPECT_TRUE(tw->list_a.empty());
}

TEST_F(JobQueueStepTest, FinishedTimedTaskLingersForItsDelay) {
  tw->list_b.push_back(new StepTask(&log, "t", 0));
  job_queue_step(tw, 1.0 / 60);  // starts and finishes at once
  int steps = 0;
  while (!tw->list_b.empty() && steps < 1000) {
    job_queue_step(tw, 1.0 / 60);
    ++steps;
  }
  // About a second of steps, then deleted with the delay back at 0.
  EXPECT_GE(steps, 59);
  EXPECT_LE(steps, 61);
  EXPECT_EQ(tw->delay, 0.0f);
  EXPECT_EQ(log.back(), "t deleted");
}

TEST_F(JobQueueStepTest, ServiceListWaitsWhileTheSharedServiceExists) {
  service_registry_create();
  service_registry->slots.resize(1);
  shared_service_slot = 0;
  int service = 0;
  service_registry->slots[0] = &service;
  tw->list_c.push_back(new StepTask(&log, "c", 0));
  for (int i = 0; i < 3; ++i) job_queue_step(tw, 1.0 / 60);
  EXPECT_TRUE(log.empty());
  service_registry->slots[0] = nullptr;
  job_queue_step(tw, 1.0 / 60);
  job_queue_step(tw, 1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"c start", "c deleted"}));
  delete service_registry;
  service_registry = nullptr;
}

TEST_F(JobQueueStepTest, ParkedHeadBlocksItsList) {
  auto* parked = new StepTask(&log, "p", 0);
  parked->state = 9;
  tw->list_a.push_back(parked);
  tw->list_a.push_back(new StepTask(&log, "q", 0));
  for (int i = 0; i < 3; ++i) job_queue_step(tw, 1.0 / 60);
  EXPECT_TRUE(log.empty());
  parked->state = kTaskDone;
  job_queue_step(tw, 1.0 / 60);
  job_queue_step(tw, 1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"p deleted", "q start"}));
  // q has started but is not deleted yet, so the test frees it and empties the list before
  // TearDown.
  for (Task* t : tw->list_a) delete t;
  tw->list_a.clear();
}

}  // namespace
}  // namespace vantor
