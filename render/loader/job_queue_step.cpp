#include "render/loader/job_queue_step.h"

#include "platform/system/service_registry.h"
#include "render/constants.h"

namespace vantor {

uint32_t shared_service_slot = kNoServiceSlot;

namespace {

// Steps the head task once; a done head is destroyed and removed.
void step_head(std::list<Task*>& list) {
  if (list.empty() || !list.front()) return;
  Task* task = list.front();
  switch (task->state.load()) {
    case kTaskFirstStep: task->first_step(); break;
    case kTaskSecondStep: task->second_step(); break;
    case kTaskDone:
    case kTaskDoneOther:
      delete task;
      list.pop_front();
      break;
    default: break;  // parked
  }
}

// As step_head, but a head that stays waiting for an absent service lets the
// next task make its step, so one request held back offline does not hold
// back the jobs queued behind it. Waiting tasks keep their order: each step
// asks them again from the front.
void step_head_past_waiting(std::list<Task*>& list) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    Task* task = *it;
    if (!task) return;
    switch (task->state.load()) {
      case kTaskFirstStep:
        task->first_step();
        if (task->state.load() == kTaskFirstStep && task->waiting()) continue;
        return;
      case kTaskSecondStep: task->second_step(); return;
      case kTaskDone:
      case kTaskDoneOther:
        delete task;
        list.erase(it);
        return;
      default: return;  // parked
    }
  }
}

void step_head_timed(TaskWorker& tw, std::list<Task*>& list, double step_length) {
  if (list.empty() || !list.front()) return;
  Task* task = list.front();
  switch (task->state.load()) {
    case kTaskFirstStep:
      task->first_step();
      tw.delay = kTimedJobLinger;
      break;
    case kTaskSecondStep: task->second_step(); break;
    case kTaskDone:
    case kTaskDoneOther:
      tw.delay = static_cast<float>(tw.delay - step_length);
      if (!(tw.delay > 0.0f)) {
        tw.delay = 0.0f;
        delete task;
        list.pop_front();
      }
      break;
    default: break;
  }
}

bool shared_service_present() {
  if (!service_registry || shared_service_slot >= service_registry->slots.size()) return false;
  return service_registry->slots[shared_service_slot] != nullptr;
}

}  // namespace

void job_queue_step(TaskWorker* tw, double step_length) {
  if (!tw) return;
  step_head_past_waiting(tw->list_a);
  step_head_timed(*tw, tw->list_b, step_length);
  if (!shared_service_present()) step_head(tw->list_c);
}

bool key64_greater(const Key64Record& a, const Key64Record& b) { return a.key > b.key; }

}  // namespace vantor
