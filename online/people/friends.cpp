/*
 * Fills the shared friends_list from two sources and runs achievement writes on a background
 * worker. friends_list_refresh passes the platform's raw buffer to friends_list_fill_from_entries,
 * while friends_list_load_json builds the same kind of entry from a parsed reply; both finish in
 * friends_list_set_current. Awards take a separate path: achievement_award queues an AwardJob,
 * whose first step maps the award to an achievement, writes it and waits for the answer.
 */
#include "online/people/friends.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>

#include "data/records/json_document.h"
#include "data/requests/request_module.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/logging/logging.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_people.h"
#include "net/core/name_hash.h"
#include "online/constants.h"
#include "online/platform/platform_services.h"
#include "online/platform/user_records.h"
#include "platform/bytes/byte_io.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;

uint32_t* friends_max = nullptr;

// Back to null, so a second release does nothing and friends_list_load_json falls back to
// kFriendsMax.
void friends_max_release() {
  delete friends_max;
  friends_max = nullptr;
}

SystemFriendEntry system_friend_entry_read(const uint8_t* bytes) {
  SystemFriendEntry e;
  e.user_id = load_be64(bytes + oc::kFriendEntryIdOffset);
  // Whatever the 16 bytes hold: at most 15 characters, then the end.
  const auto* tag = reinterpret_cast<const char*>(bytes + oc::kFriendEntryTagOffset);
  // No terminator is copied: gamertag starts zeroed and at most 15 of its 16 bytes are written, so
  // the last one stays zero.
  std::memcpy(e.gamertag, tag, strnlen(tag, sizeof e.gamertag - 1));
  e.state_flags = load_be32(bytes + oc::kFriendEntryStateOffset);
  return e;
}

// Needs friends_max to be set, which friends_list_refresh sees to before the call.
void friends_list_fill_from_entries(const uint8_t* entries, uint32_t count, uint32_t buffer_size) {
  // A partial entry at the end is not read: with entries of 196 bytes, a buffer of 1000 holds 5,
  // so a count of 8 becomes 5.
  count = std::min(count, buffer_size / xam::kFriendEntrySize);
  for (uint32_t i = 0; i < count; ++i) {
    const SystemFriendEntry e = system_friend_entry_read(entries + size_t(i) * xam::kFriendEntrySize);
    if (e.state_flags & (xam::kFriendRequestSent | xam::kFriendRequestReceived)) continue;
    if (friends_list.entries.size() >= *friends_max) continue;
    TextRecord128 entry;
    entry.display_name = e.gamertag;
    entry.name = e.gamertag;
    entry.user_id = e.user_id;
    friends_list.entries.push_back(entry);
  }
}

uint32_t friends_list_refresh(int32_t user) {
  if (friends_list.enumeration_complete) return 0;
  const UserRecord* record = get_user_record(user);
  const uint32_t slot = record && record->slot >= 0 ? uint32_t(record->slot) : 0;
  uint32_t size = 0;
  kiln::kernel::X_HANDLE handle = 0;
  const uint32_t created = xam::XamFriendsCreateEnumerator(slot, 0, oc::kFriendsEnumerated, &size, &handle);
  if (!friends_max) friends_max = new uint32_t(oc::kFriendsMax);
  if (created == 0) {
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size]());
    uint32_t count = 0;
    // No overlapped block is passed, so the result and count are final here. A failure counts as
    // no entries and leaves the list empty.
    if (xam::XamEnumerate(handle, 0, buffer.get(), size, &count, nullptr) != 0) count = 0;
    friends_list.entries.clear();
    friends_list_fill_from_entries(buffer.get(), count, size);
    xam::XCloseHandle(handle);
  }
  // Also reached when no enumerator could be made; the list then keeps its earlier entries.
  friends_list_set_current(&friends_list, 1, user);
  return 0;
}

void friends_list_load_json(std::string reply) {
  JsonDocument document;
  json_document_new_empty(document);
  if (!json_document_parse(document, reply.c_str(), reply.size())) return;
  if (document.IsObject() && document.HasMember(oc::kFriendsReplyMarker)) {
    // The marker alone empties the list, so a reply with the marker but no array leaves no
    // friends.
    friends_list.entries.clear();
    if (document.HasMember(oc::kFriendsReplyList) && document[oc::kFriendsReplyList].IsArray()) {
      for (const JsonValue& element : document[oc::kFriendsReplyList].GetArray()) {
        if (!element.IsObject()) continue;
        // A missing member, or one that is not a string, reads as empty text.
        auto text = [&element](const char* member) -> std::string {
          const auto m = element.FindMember(member);
          return m != element.MemberEnd() && m->value.IsString()
                     ? std::string(m->value.GetString(), m->value.GetStringLength())
                     : std::string();
        };
        TextRecord128 entry;
        entry.display_name = text(oc::kFriendsReplyName);
        entry.text_b = text(oc::kFriendsReplySecond);
        entry.name = std::string(oc::kFriendsKeyPrefix) + text(oc::kFriendsReplyKey);
        // The id comes from the prefixed key, so the same key gives the same id in every reply.
        entry.user_id = name_hash64(entry.name.c_str());
        // A reply may arrive before the first refresh has made friends_max; the constant is the
        // limit then.
        if (friends_list.entries.size() < (friends_max ? *friends_max : oc::kFriendsMax))
          friends_list.entries.push_back(entry);
      }
    }
  }
  friends_list_set_current(&friends_list, 1, 0);
}

int32_t award_achievement_id(uint32_t award) {
  for (const auto& [id, achievement] : oc::award_achievement_map) {
    if (id == oc::kAwardMapEnd) break;
    if (id == award) return achievement;
  }
  return -1;
}

AwardJob::AwardJob(uint32_t user_index, uint32_t award_id, float award_value)
    : user(user_index), award(award_id), value(award_value), retries(oc::kAwardRetries) {}

void AwardJob::first_step() { achievement_award_job_run(this); }

// Without a queue the award is dropped silently.
void achievement_award(int32_t user, uint32_t award, float value) {
  TaskWorker* queue = job_queue_instance();
  if (!queue) return;
  task_worker_add(*queue, new AwardJob(uint32_t(user), award, value));
}

// One call makes one attempt and blocks until it is settled. With five retries, a write that keeps
// failing is started six times: retries falls from 5 to 0, and the sixth failure ends the job.
void achievement_award_job_run(AwardJob* job) {
  const UserRecord* record = get_user_record(int32_t(job->user));
  const int32_t achievement = award_achievement_id(job->award);
  if (!record || record->slot < 0) {
    // No player to award: nothing to write.
    if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
      log->warn("award {} of user {} not written: no such user", job->award, job->user);
    job->state = kTaskDone;
    return;
  }
  kiln::kernel::X_HANDLE event = 0;
  kiln::kernel::NtCreateEvent(&event, nullptr, kiln::kernel::kSynchronizationEvent, false);
  job->event = event;
  xam::XOverlappedClear(&job->overlapped);
  job->overlapped.event = event;
  job->entry[0] = uint32_t(record->slot);
  job->entry[1] = uint32_t(achievement);
  job->in_progress = 1;
  ++job->attempts;
  const xam::XUSER_ACHIEVEMENT write{job->entry[0], job->entry[1]};
  job->result = xam::XUserWriteAchievements(1, &write, &job->overlapped);
  // Only a pending write is waited for; any other result is already final.
  const uint32_t status = job->result == xam::kErrorIoPending
                              ? xam::XGetOverlappedResult(&job->overlapped, &job->transferred, true)
                              : job->result;
  // Closed only after the wait, since the overlapped block refers to the event until the write
  // ends. A retry makes its own.
  if (event) kiln::kernel::NtClose(event);
  job->event = 0;
  if (status != 0 && job->retries != 0) {
    --job->retries;
    // The next attempt starts from the top, so it looks the user up again and gives up if the
    // record has gone.
    job->state = kTaskFirstStep;
    return;
  }
  job->state = kTaskDone;
}

}  // namespace vantor
