#include "online/platform/session_jobs.h"

#include <cstring>
#include <new>

#include "core/session/session_context.h"
#include "core/session/session_helpers.h"
#include "core/session/session_services.h"
#include "kiln/xam/xam_session.h"
#include "online/services/online_services.h"
#include "online/platform/platform_session.h"

namespace vantor {

namespace xam = kiln::xam;

std::vector<SessionJob*> session_jobs;
MemberSet session_member_set;

namespace {

// A new job of the kind for the session, or null without memory.
SessionJob* make(uint32_t session, int32_t kind) {
  auto* job = new (std::nothrow) SessionJob;
  if (!job) return nullptr;
  job->session = session;
  job->kind = kind;
  return job;
}

void add(SessionJob* job) {
  if (!job) return;
  job->context = session_context_current();
  session_jobs.push_back(job);
}

}  // namespace

// A leave without a session has nothing to leave.
void session_job_add_local(uint32_t session, uint32_t user_index) {
  if (session == 0) return;
  SessionJob* job = make(session, 0);
  if (job) job->argument = user_index;
  add(job);
}

void session_job_add_remote(uint32_t session, uint64_t identity) {
  if (session == 0) return;
  SessionJob* job = make(session, 1);
  if (job) job->identity = identity;
  add(job);
}

// A migrate is issued also without a session: its failure reaches the
// migration's end, which clears the session's pending mark.
void session_job_add_details(uint32_t session, const uint8_t* details, uint32_t value) {
  SessionJob* job = make(session, 2);
  if (!job) return;
  job->argument = value;
  if (details) std::memcpy(job->details, details, sizeof job->details);
  add(job);
}

void session_job_start(SessionJob* job) {
  switch (job->kind) {
    case 0:
    case 1: {
      // The one member leaving: a local user, or a remote player.
      xam::XSessionMembersParams p;
      p.session = job->session;
      p.count = 1;
      if (job->kind == 0) p.user_indices = &job->argument;
      else p.xuids = &job->identity;
      xam::XMsgStartIORequest(xam::kSessionApp, xam::kMsgSessionLeave, &p, sizeof p, &job->overlapped);
      break;
    }
    case 2: {
      xam::XSessionDetailsParams p;
      p.session = job->session;
      p.value = job->argument;
      p.details = reinterpret_cast<xam::XSESSION_INFO*>(job->details);
      xam::XMsgStartIORequest(xam::kSessionApp, xam::kMsgSessionDetails, &p, sizeof p, &job->overlapped);
      break;
    }
    default:
      break;
  }
  // Also when the call failed at once: its block is not pending, so the next
  // poll finishes the job.
  job->state = 1;
}

void session_job_poll(SessionJob* job) {
  if (job->state != 1) return;
  if (job->overlapped.status == xam::kErrorIoPending) return;
  const uint32_t result = xam::XGetOverlappedResult(&job->overlapped, nullptr, true);
  xam::XOverlappedClear(&job->overlapped);
  job->state = 4;
  if (job->kind != 2) return;
  // The migrate is reported to the game session of the machine that asked.
  SessionContextScope scope(job->context ? job->context : session_context_current());
  session_details_done(online_services_record()->game_session, result, job->details);
}

void session_jobs_step() {
  if (session_jobs.empty()) return;
  SessionJob* job = session_jobs.front();
  if (job->state == 0) {
    session_job_start(job);
  } else if (job->state == 4) {
    delete job;
    session_jobs.erase(session_jobs.begin());
  } else {
    session_job_poll(job);
  }
}

void session_jobs_clear() {
  for (SessionJob* job : session_jobs) {
    xam::AsyncAbandon(&job->overlapped);
    delete job;
  }
  session_jobs.clear();
}

void member_set_init(MemberSet* set) { *set = MemberSet{}; }

}  // namespace vantor
