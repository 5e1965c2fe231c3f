// Session membership jobs: the session layer takes users out of a system
// session, or hands it a block of session details, without waiting; the
// platform step starts and completes the jobs one at a time, oldest first.
// Also the member set the session request kinds share.
#pragma once

#include <cstdint>
#include <vector>

#include "kiln/xam/xam_async.h"

namespace vantor {

class SessionContext;

struct SessionJob {
  kiln::xam::XOVERLAPPED overlapped;
  uint32_t session = 0;
  uint32_t argument = 0;  // kind 0: the local user index; kind 2: the caller's value
  int32_t state = 0;      // 0 queued, 1 started, 4 finished
  int32_t kind = 0;       // 0 local user, 1 remote player, 2 session details
  uint64_t identity = 0;  // kind 1: the remote player
  uint8_t details[60] = {};
  // The machine whose session queued the job: a finished migrate is
  // reported to that machine's game session.
  SessionContext* context = nullptr;
};

// Owned: deleted by the platform step once finished.
extern std::vector<SessionJob*> session_jobs;

void session_job_add_local(uint32_t session, uint32_t user_index);
void session_job_add_remote(uint32_t session, uint64_t identity);
void session_job_add_details(uint32_t session, const uint8_t* details, uint32_t value);
void session_job_start(SessionJob* job);
void session_job_poll(SessionJob* job);
// The platform step's share: the oldest job only (start, poll or delete).
void session_jobs_step();
// Tests: every job deleted.
void session_jobs_clear();

struct MemberEntry {
  int32_t user_index = -1;
  uint64_t identity = 0;
};

// The members of the title's system session, shared by the session kinds.
struct MemberSet {
  int32_t session = -1;
  uint32_t member_count = 0;
  MemberEntry members[4];
  uint8_t started = 0;
  uint8_t uses_stats = 0;
};

extern MemberSet session_member_set;
void member_set_init(MemberSet* set);

}  // namespace vantor
