// The pending notices the front-end screens list and the game removes by
// name when the event a notice waits for happens. Removing a kind-1 notice
// queues a notice job: it waits for the notice data, updates and saves the
// front-end user's record, shows the notice dialog and ends once the dialog
// is gone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/requests/request_services.h"
#include "platform/threads/job_queue.h"

namespace vantor {

struct PendingNotice {
  uint32_t kind = 0;  // 1: removal queues a notice job; 0: the text goes to a hook
  std::string text;
  std::string second_text;
  std::string name;
};

uint32_t pending_notice_count();
// Null at or past the count.
const PendingNotice* pending_notice_at(uint32_t index);
// Hands the entry's name to the diagnostic hook; true.
bool pending_notice_name_check(uint32_t index);
// Appends a copy; the first entry of an empty list asks for the one-time tip.
void pending_notice_add(const PendingNotice& entry);
void pending_notice_remove_first();
// Removes the first entry with the name and acts on its kind.
void pending_notice_resolve(const char* name);
// Empties the list (tests).
void pending_notices_clear();

class NoticeJob : public Task {
 public:
  NoticeJob();
  void first_step() override;
  void second_step() override;

  // Set by the dialog when it closes or goes away; shared so that neither
  // can outlive the other's byte.
  std::shared_ptr<uint8_t> closed;
  ValueRecord message;
};

void notice_job_start(NoticeJob& job);
void notice_job_poll(NoticeJob& job);
void notice_job_queue();

}  // namespace vantor
