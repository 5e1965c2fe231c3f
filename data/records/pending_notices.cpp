/*
 * Keeps one process-wide list of notices and runs the job that follows the removal of certain
 * ones. Resolving a notice by name takes it off the list and, by its kind, queues a job or calls a
 * hook. The job saves the user's record and opens a dialog in its first step, then watches a byte
 * shared with the dialog in its second.
 */
#include "data/records/pending_notices.h"

#include <cstring>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "data/requests/request_constants.h"

namespace vantor {

namespace {

std::vector<PendingNotice>& notices() {
  static std::vector<PendingNotice> list;
  return list;
}

// The diagnostic hooks: nothing is done with the texts.
void notice_name_hook(const std::string&) {}
void notice_text_hook(const std::string&) {}

void queue_job(Task* job) {
  TaskWorker* queue = job_queue_instance();
  if (queue) {
    queue->list_a.push_back(job);
  } else {
    // With no queue to take the job it is deleted here, or it would leak.
    delete job;
  }
}

}  // namespace

uint32_t pending_notice_count() { return uint32_t(notices().size()); }

// The pointer leads into the vector, so adding or removing a notice can invalidate it.
const PendingNotice* pending_notice_at(uint32_t index) {
  auto& list = notices();
  return index < list.size() ? &list[index] : nullptr;
}

bool pending_notice_name_check(uint32_t index) {
  if (const PendingNotice* entry = pending_notice_at(index)) notice_name_hook(entry->name);
  return true;
}

void pending_notice_add(const PendingNotice& entry) {
  auto& list = notices();
  // The tip is requested again whenever the list has run empty; showing it once is left to the
  // service.
  if (list.empty()) request_services().tip_popup_show_once(kPendingNoticeTip);
  list.push_back(entry);
}

void pending_notice_remove_first() {
  auto& list = notices();
  if (!list.empty()) list.erase(list.begin());
}

void pending_notice_resolve(const char* name) {
  if (!name) return;
  auto& list = notices();
  const size_t length = std::strlen(name);
  bool queue = false;
  bool hook = false;
  std::string text;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->name.size() != length || std::memcmp(it->name.data(), name, length) != 0) continue;
    if (it->kind == kNoticeKindJob) queue = true;
    if (it->kind == kNoticeKindHook) {
      hook = true;
      text = it->text;
    }
    // The kind and text are taken out before this erase, which invalidates the iterator, so the
    // loop must stop here. The follow-up runs after the loop, when the entry is already off the
    // list.
    list.erase(it);
    break;
  }
  if (queue) notice_job_queue();
  if (hook) notice_text_hook(text);
}

void pending_notices_clear() { notices().clear(); }

NoticeJob::NoticeJob() : closed(std::make_shared<uint8_t>(0)) {
  message.kind = 0;
  message.value = 0;
  message.index = -1;
}

void NoticeJob::first_step() { notice_job_start(*this); }
void NoticeJob::second_step() { notice_job_poll(*this); }

void notice_job_start(NoticeJob& job) {
  RequestServices& services = request_services();
  *job.closed = 0;
  const void* block = services.notice_block_get();
  // Each early return leaves the state alone, so the job stays in its first step.
  if (!block) return;
  // With no front-end user there is no record to update: wait for one.
  const int32_t user = services.active_user_index_get();
  PlayerRecordSet* set = profile_store_get();
  if (!set || user < 0 || user >= kRecordSlots) return;
  // The update marks the slot dirty and must come before the flush, which skips clean slots.
  record_update_from_block(*set, user, block);
  profile_slot_flush(*set, user);
  services.notice_dialog_show(services.value_record_format(job.message), job.closed);
  // The state moves on last, once the dialog has been given the byte that the second step polls.
  job.state.store(kTaskSecondStep);
}

void notice_job_poll(NoticeJob& job) {
  if (job.closed && *job.closed != 0) job.state.store(kTaskDone);
}

void notice_job_queue() { queue_job(new NoticeJob); }

}  // namespace vantor
