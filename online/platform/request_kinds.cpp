/*
 * Implements the platform requests as small state machines. Each call of advance does the work of
 * the current stage and returns true while the request has more to do, or false when it is over;
 * fail takes an error and finish releases handles and delivers what is still owed. Stages that
 * must not run on the main thread are handed over with request_run_on_worker. The session requests
 * share a MemberSet: the start fills it, the statistics write reads it and the end resets it. The
 * record save instead gives its file work to the work queue and polls for the result.
 */
#include "online/platform/request_kinds.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "core/text/message_texts.h"
#include "data/records/player_record.h"
#include "data/records/profile_store.h"
#include "kiln/kernel/kernel_files.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/logging/logging.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/content_packages.h"
#include "online/platform/platform_host.h"
#include "online/platform/signin_slots.h"
#include "platform/threads/work_queue.h"

namespace vantor {

namespace oc = online_constants;
namespace xam = kiln::xam;
namespace kk = kiln::kernel;

// The failure marks describe the latest request of their kind: its constructor clears them and its
// fail sets them, so creating a new request wipes an older failure.
uint8_t stats_write_failed = 0;
int32_t stats_write_failed_user = -1;
uint8_t user_request_failed = 0;
int32_t user_request_failed_user = -1;

namespace {

// Tests the top bit, which marks a failure code of the HRESULT kind: 0x80004005 passes, a plain
// error number such as 5 does not.
bool negative(uint32_t error) { return (error & 0x80000000u) != 0; }

// With an overlapped block, callers take kErrorIoPending as the one good answer. The size query in
// PlayerStatsReadRequest passes null instead and expects kErrorInsufficientBuffer.
uint32_t session_message(uint32_t message, void* params, uint32_t size, xam::XOVERLAPPED* overlapped) {
  return xam::XMsgStartIORequest(xam::kSessionApp, message, params, size, overlapped);
}

// Sends a one-step request's message: on to stage 1 while it is pending,
// or the request's own failure path.
template <class Params>
bool send_single(PlatformRequest& r, uint32_t message, Params& p) {
  const uint32_t answer = session_message(message, &p, sizeof p, &r.overlapped);
  if (answer != xam::kErrorIoPending) return r.fail(answer);
  r.stage = 1;
  return true;
}

// A stats read's answer: its results, unless the enumeration holds no views
// (then finish delivers null).
bool deliver_stats_views(StatsViewRequest& r) {
  uint32_t views;
  // The view count is the first four bytes of the answer; it is copied out because the buffer is a
  // plain byte array.
  std::memcpy(&views, r.buffer, sizeof views);
  if (views != 0) {
    r.delivered = 1;
    r.on_results(r.buffer);
  }
  return false;
}

}  // namespace

// ---- Session start.

SessionStartRequest::SessionStartRequest(MemberSet* members, const int32_t list[4], uint8_t uses_stats)
    : members(members), uses_stats(uses_stats) {
  // Copied, since the caller's list may be a local array, as in user_group_request_start, that is
  // gone before the request runs.
  for (int i = 0; i < 4; ++i) users[i] = list[i];
}

// The modes do not follow the order of the flow ids: flow 4 gives 1 and flow 6 gives 4, while flow
// 1 and unlisted ids share 0.
uint32_t session_mode_for_flow(int32_t flow_id) {
  switch (flow_id) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 3;
    case 4: return 1;
    case 6: return 4;
    default: return 0;
  }
}

// Stage 0 collects the members, 1 creates the session, 2 moves back to a worker, 3 joins the
// members, 4 starts the session and 5 marks it as started. A message that does not go pending ends
// the request at that stage.
bool SessionStartRequest::advance() {
  switch (stage) {
    case 0: {
      member_set_init(members);
      members->uses_stats = uses_stats;
      // Read here, on the main thread, for the worker's stage.
      mode = session_mode_for_flow(platform_game_services().flow_state_id());
      for (int32_t user : users) {
        // Skips the -1 fillers of the list and positions where nobody is signed in, so the member
        // entries stay packed from index 0.
        if (user < 0 || user > 3 || signin_slot_get(user)->state == 0) continue;
        members->members[members->member_count].user_index = user;
        members->member_count += 1;
      }
      // Without a signed-in user no session is created.
      if (members->member_count == 0) return false;
      stage = 1;
      return request_run_on_worker(this);
    }
    case 1: {  // on the worker
      for (uint32_t u = 0; u < 4; ++u) xam::XamUserSetContext(u, oc::kSessionModeContext, mode);
      for (uint32_t j = 0; j < members->member_count; ++j) {
        MemberEntry& m = members->members[j];
        join_users[j] = uint32_t(m.user_index);
        // Everyone joins on a private slot, which matches the create below: no public slots and as
        // many private ones as members.
        join_private[j] = 1;
        xam::XamUserSetContext(uint32_t(m.user_index), oc::kSessionMemberContext, 1);
        xam::XamUserSetContext(uint32_t(m.user_index), oc::kSessionModeContext, mode);
        // The identity is kept in the member set because SessionStatsWriteRequest sends it later.
        xam::XamUserGetXUID(uint32_t(m.user_index), oc::kXuidTypeMask, &m.identity);
      }
      kiln::kernel::X_HANDLE handle = 0;
      if (xam::XamSessionCreateHandle(&handle) != 0) return false;
      // Stored before the create message goes out, so SessionEndRequest can still close the handle
      // if the create fails.
      members->session = int32_t(handle);
      xam::XSessionCreateParams p;
      p.session = handle;
      p.flags = uses_stats ? oc::kSessionFlagsWithStats : 0;
      p.user_index = uint32_t(members->members[0].user_index);
      p.public_slots = 0;
      p.private_slots = members->member_count;
      p.nonce = &nonce;
      p.info = &info;
      if (session_message(xam::kMsgSessionCreate, &p, sizeof p, &overlapped) != xam::kErrorIoPending) return false;
      stage = 2;
      return true;
    }
    case 2:
      stage = 3;
      return request_run_on_worker(this);
    case 3: {  // on the worker
      xam::XSessionMembersParams p;
      p.session = uint32_t(members->session);
      p.count = members->member_count;
      p.user_indices = join_users;
      p.private_slots = join_private;
      if (session_message(xam::kMsgSessionJoinLocal, &p, sizeof p, &overlapped) != xam::kErrorIoPending) return false;
      stage = 4;
      return true;
    }
    case 4: {
      xam::XSessionStartParams p;
      p.session = uint32_t(members->session);
      p.flags = 0;
      if (session_message(xam::kMsgSessionStart, &p, sizeof p, &overlapped) != xam::kErrorIoPending) return false;
      stage = 5;
      return true;
    }
    case 5:
      // Set only once the start message has completed; the statistics write and the end message
      // both depend on it.
      members->started = 1;
      return false;
    default:
      return false;
  }
}

// ---- Session end.

bool SessionEndRequest::advance() {
  switch (stage) {
    case 0:
      stage = 1;
      return request_run_on_worker(this);
    case 1: {  // on the worker
      // A session that was created but never started skips the end message and goes on to the
      // delete.
      if (members->started) {
        xam::XSessionHandleParams p;
        p.session = uint32_t(members->session);
        if (session_message(xam::kMsgSessionEnd, &p, sizeof p, &overlapped) != xam::kErrorIoPending) return false;
      }
      // Ending may fail: the delete still runs.
      tolerate_error = 1;
      stage = 2;
      return true;
    }
    case 2:
      stage = 3;
      return request_run_on_worker(this);
    case 3: {  // on the worker
      if (members->session != -1) {
        xam::XSessionHandleParams p;
        p.session = uint32_t(members->session);
        if (session_message(xam::kMsgSessionDelete, &p, sizeof p, &overlapped) != xam::kErrorIoPending) return false;
      }
      stage = 4;
      return true;
    }
    default:
      return false;
  }
}

void SessionEndRequest::finish() {
  // The handle is read and closed before the set is reset; -1 means that no handle was created.
  if (members->session != -1) handle_close_deferred(uint32_t(members->session));
  member_set_init(members);
}

// ---- Statistics write.

SessionStatsWriteRequest::SessionStatsWriteRequest(MemberSet* members, uint32_t view_id, uint64_t value)
    : members(members) {
  property.id = oc::kStatsPropertyId;
  property.type = oc::kStatsDataType;
  property.value = value;
  view.view_id = view_id;
  view.property_count = 1;
  // The view points into this same object, so the request must stay at its address until the write
  // has completed.
  view.properties = &property;
  stats_write_failed = 0;
  stats_write_failed_user = -1;
}

bool SessionStatsWriteRequest::advance() {
  if (stage != 0) return false;
  // The write needs a started session opened with statistics and exactly one member; with two
  // members nothing is sent.
  if (!(members->started && members->uses_stats && members->member_count == 1)) return false;
  xam::XSessionWriteStatsParams p;
  p.session = uint32_t(members->session);
  p.xuid = members->members[0].identity;
  p.view_count = 1;
  p.views = &view;
  return send_single(*this, xam::kMsgStatsWrite, p);
}

// Records the failure for the single member whose value was sent. Codes without the top bit end
// the request without a mark.
bool SessionStatsWriteRequest::fail(uint32_t error) {
  if (negative(error)) {
    stats_write_failed = 1;
    stats_write_failed_user = members->members[0].user_index;
  }
  return false;
}

// ---- Enumeration reads.

EnumerationRequest::~EnumerationRequest() { delete[] buffer; }

// Runs for early ends too: a request that never got results still answers through deliver_none,
// and the enumerator is closed once because its field goes back to the empty value.
void EnumerationRequest::finish() {
  if (enumerator != 0xFFFFFFFFu) {
    handle_close_deferred(enumerator);
    enumerator = 0xFFFFFFFFu;
  }
  if (!delivered) deliver_none();
}

// The size comes from the call that created the enumerator. The buffer belongs to the request
// until its destructor, since the system fills it after this method has returned.
bool EnumerationRequest::enumerate(uint32_t size) {
  buffer = new (std::nothrow) uint8_t[size]();
  if (!buffer) return false;
  if (xam::XamEnumerate(enumerator, 0, buffer, size, nullptr, &overlapped) != xam::kErrorIoPending) return false;
  stage = 1;
  return true;
}

StatsByRankRequest::StatsByRankRequest(uint32_t view_id, uint32_t first_rank, uint32_t rows)
    : view_id(view_id), first_rank(first_rank), rows(rows) {}

// Shared by both statistics enumerations. The open callback runs at stage 0 only, has to fill the
// size and the enumerator, and returns 0 on success; the spec it receives lives just for that
// call. The next advance delivers the answer.
template <class Open>
bool StatsViewRequest::advance_view(uint32_t view_id, Open open) {
  if (stage == 0) {
    const PlayerStatsReadRequest::ViewSpec spec{view_id, 0, {}};
    uint32_t size = 0;
    if (open(&spec, &size) != 0) return false;
    return enumerate(size);
  }
  return deliver_stats_views(*this);
}

bool StatsByRankRequest::advance() {
  return advance_view(view_id, [&](const PlayerStatsReadRequest::ViewSpec* spec, uint32_t* size) {
    return xam::XamUserCreateStatsEnumeratorByRank(title_id_get(), first_rank, rows, 1, spec, size, &enumerator);
  });
}

StatsByPlayerRequest::StatsByPlayerRequest(uint32_t view_id, uint64_t player, uint32_t rows)
    : view_id(view_id), player(player), rows(rows) {}

bool StatsByPlayerRequest::advance() {
  return advance_view(view_id, [&](const PlayerStatsReadRequest::ViewSpec* spec, uint32_t* size) {
    return xam::XamUserCreateStatsEnumeratorByXuid(title_id_get(), player, rows, 1, spec, size, &enumerator);
  });
}

bool FriendsReadRequest::advance() {
  if (stage == 0) {
    uint32_t size = 0;
    if (xam::XamFriendsCreateEnumerator(uint32_t(user_index), 0, oc::kFriendsCount, &size, &enumerator) != 0)
      return false;
    return enumerate(size);
  }
  uint32_t count = 0;
  // Asks without waiting. An error or an empty list leaves delivered unset, so finish calls
  // deliver_none.
  if (xam::XGetOverlappedResult(&overlapped, &count, false) == 0 && count != 0) {
    delivered = 1;
    on_results(buffer, count);
  }
  return false;
}

// The identity is taken when the request is made. If another user signs in at the position during
// the read, the comparison in advance drops the results.
AchievementsReadRequest::AchievementsReadRequest(int32_t user_index)
    : user_index(user_index), identity(signin_slot_get(user_index)->xuid) {}

bool AchievementsReadRequest::advance() {
  if (stage == 0) {
    uint32_t size = 0;
    if (xam::XamUserCreateAchievementEnumerator(title_id_get(), uint32_t(user_index), 0, 0, 0, oc::kAchievementsCount,
                                                &size, &enumerator) != 0)
      return false;
    return enumerate(size);
  }
  // Only while the same user is still at that position.
  if (signin_slot_get(user_index)->xuid == identity) {
    delivered = 1;
    on_results(buffer, overlapped.length);
  }
  return false;
}

// ---- Player statistics.

PlayerStatsReadRequest::PlayerStatsReadRequest(const uint32_t* view_ids, uint32_t count)
    : view_count(count), specs(new (std::nothrow) ViewSpec[count > 0 ? count : 1]) {
  // Without the specs the count drops to 0, so advance finds nothing to read and finish delivers
  // null.
  if (!specs) view_count = 0;
  for (uint32_t i = 0; i < view_count; ++i) specs[i].view_id = view_ids[i];
}

PlayerStatsReadRequest::~PlayerStatsReadRequest() { delete[] buffer; }

// Reads the views in batches, where stage - 1 is the number of views already received. With 8
// views and a first answer of 6, stage goes from 1 to 7, the next batch starts at spec 6 with 2
// views, and stage 9 leaves none.
bool PlayerStatsReadRequest::advance() {
  if (stage == 0) {
    player_count = collect_players(identities, oc::kPlayerStatsIdentities);
    if (!(player_count > 0)) return false;
    stage = 1;
  }
  for (;;) {
    const int32_t first = stage - 1;
    const int32_t remaining = std::max<int32_t>(int32_t(view_count) - first, 0);
    if (remaining == 0) return false;
    if (pending) {
      uint32_t views;
      std::memcpy(&views, buffer, sizeof views);
      // An empty answer would not move stage forward, so the read ends here. had_results falls
      // back to 0 even after earlier batches, and finish then delivers null.
      if (views == 0) {
        had_results = 0;
        return false;
      }
      had_results = 1;
      on_results(buffer);
      pending = 0;
      stage += int32_t(views);
      // Freed right after on_results, because the next batch asks for its own size. The receiver
      // must take what it needs during the call.
      delete[] buffer;
      buffer = nullptr;
      buffer_size = 0;
      continue;
    }
    const uint32_t batch = remaining < 6 ? uint32_t(remaining) : oc::kStatsViewsPerRead;
    xam::XStatsReadParams p;
    p.title_id = title_id_get();
    p.xuid_count = uint32_t(player_count);
    p.xuids = identities;
    p.spec_count = batch;
    p.specs = &specs[first];
    p.buffer_size = &buffer_size;
    // This first send, before a buffer is set, only learns the needed size; the second repeats the
    // same parameters with the buffer and runs asynchronously.
    if (session_message(xam::kMsgStatsRead, &p, sizeof p, nullptr) != xam::kErrorInsufficientBuffer) return false;
    buffer = new (std::nothrow) uint8_t[buffer_size]();
    if (!buffer) return false;
    p.buffer = buffer;
    if (session_message(xam::kMsgStatsRead, &p, sizeof p, &overlapped) != xam::kErrorIoPending) return false;
    pending = 1;
    return true;
  }
}

void PlayerStatsReadRequest::finish() {
  if (enumerator != 0xFFFFFFFFu) {
    handle_close_deferred(enumerator);
    enumerator = 0xFFFFFFFFu;
  }
  // The null result comes before on_done, so a receiver sees the end as the last call.
  if (!had_results) on_results(nullptr);
  on_done(had_results != 0);
}

// ---- The player list.

SessionPlayerListRequest::SessionPlayerListRequest(const uint64_t* ids, int32_t count) {
  // At most eight ids are kept: a count of 12 takes the first 8, and a negative count gives an
  // empty list that sends nothing.
  player_count = std::clamp<int32_t>(count, 0, 8);
  for (int32_t i = 0; i < player_count; ++i) player_ids[i] = ids[i];
}

bool SessionPlayerListRequest::advance() {
  if (stage != 0 || player_count <= 0) return false;
  xam::XSessionPlayerListParams p;
  p.count = uint32_t(player_count);
  p.xuids = player_ids;
  return send_single(*this, xam::kMsgSessionPlayerList, p);
}

// ---- The device selection.

bool DeviceSelectRequest::advance() {
  if (stage == 0) {
    xam::XOverlappedClear(&overlapped);
    // Cleared before the selector opens, which gets the address of this global for its answer.
    // While it is 0, a save that runs reports code 2.
    selected_device = 0;
    const uint32_t size = xam::XamContentCalculateSize(oc::kRecordBytes, 1);
    if (user_index < 0 ||
        xam::XamShowDeviceSelectorUI(uint32_t(user_index), xam::kContentTypeSavedGame, 0, size, &selected_device,
                                     &overlapped) != xam::kErrorIoPending)
      return false;
    stage = 1;
    return true;
  }
  if (stage == 1) return false;
  stage += 1;
  return true;
}

// ---- The saved record's write.

ListenerUserRequest::ListenerUserRequest(int32_t user_index, PlatformRequestListener* listener, PlayerRecord* record,
                                         std::span<const uint8_t> copy)
    : user_index(user_index), listener(listener), record(record) {
  // Only an image of exactly kRecordSize bytes is used, and it is copied so that the caller's
  // memory need not outlive this call. Without an image, advance falls back to the given record.
  if (copy.size() == kRecordSize) {
    image.reset(new (std::nothrow) PlayerRecord);
    if (image) std::memcpy(image->bytes.data(), copy.data(), kRecordSize);
  }
  user_request_failed = 0;
  user_request_failed_user = -1;
}

ListenerUserRequest::~ListenerUserRequest() {
  // Covers the ends that leave the event open, such as a failed create or close. Paths that close
  // it themselves set it to 0, so it is not closed twice.
  if (event != 0) kk::NtClose(event);
}

// Answers the listener at most once, however many paths reach it. Code 0 means written, 2 no
// device chosen, 3 no event, and 4 a failed create, write or close.
void ListenerUserRequest::report(uint32_t code) {
  if (reported) return;
  reported = 1;
  if (listener) listener->user_request_done(code, this);
}

// Shared by the request and the job through a shared_ptr, so the job can finish even if the
// request is destroyed first. The record is a copy, and done is set last.
struct RecordFileWrite {
  int32_t user_index = -1;
  bool set_aside_stored = false;
  PlayerRecord record;
  xam::XOVERLAPPED overlapped{};
  uint32_t close_begin = 0;
  bool written = false;
  std::atomic<bool> done{false};
};

namespace {

void set_aside_stored_record(int32_t user_index) {
  const std::string_view path = oc::kRecordFilePath;
  // Takes the part after the last backslash or colon: "x:\\a.bin" gives "a.bin". A path with
  // neither is used whole, because npos + 1 is 0.
  const std::string_view file = path.substr(path.find_last_of("\\:") + 1);
  std::filesystem::path kept;
  const uint32_t moved = user_index < 0 ? kk::X_ERROR_INVALID_PARAMETER
                                        : xam::content_package_file_set_aside(uint32_t(user_index),
                                                                              xam::kContentTypeSavedGame,
                                                                              oc::kSavedGameFileName, file, &kept);
  auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"));
  // No stored record is the ordinary case for a first save, so it is not logged.
  if (!log || moved == kk::X_ERROR_FILE_NOT_FOUND) return;
  const std::string place = kk::ResolveDevicePath(path).string();
  if (moved == 0) {
    log->info("player record {}, which could not be used, is kept as {}", place, kept.string());
  } else {
    // The save still goes on: the player chose to start over.
    const std::string cause = kk::TakeFileFailure();
    log->error("player record {}, which could not be used, cannot be set aside{}; the new record replaces it",
               place, cause.empty() ? "" : " (" + cause + ")");
  }
}

// The package's close: the commit that puts the file in place.
void record_file_close(RecordFileWrite& w) {
  // The start code is kept because stage 2 of the save treats anything but pending as a failed
  // close. A pending close is waited for here.
  w.close_begin = xam::XamContentClose(oc::kSavedGameRoot, &w.overlapped);
  if (w.close_begin == xam::kErrorIoPending) (void)xam::XGetOverlappedResult(&w.overlapped, nullptr, true);
}

// The file, then the close.
void record_file_write_run(RecordFileWrite& w) {
  // Has to come before the create below, which replaces an existing file.
  if (w.set_aside_stored) set_aside_stored_record(w.user_index);
  kk::X_HANDLE file = kk::kInvalidFileHandle;
  kk::NtCreateFile(&file, kk::kFileGenericWrite, oc::kRecordFilePath, 0, kk::kFileCreateAlways,
                   oc::kFileAttributesNormal);
  if (file != kk::kInvalidFileHandle) {
    uint32_t done = 0;
    w.written = kk::NtWriteFile(file, w.record.bytes.data(), oc::kRecordBytes, &done) == kk::X_STATUS_SUCCESS &&
                done == oc::kRecordBytes;
    // Closing commits the file: only then has the record replaced the old one.
    w.written = kk::NtClose(file) == kk::X_STATUS_SUCCESS && w.written;
  }
  record_file_close(w);
}

// Takes over the heap-allocated holder: the pointer is moved out and the holder deleted, so an
// argument may be run only once.
void record_file_write_job(void* argument) {
  auto* held = static_cast<std::shared_ptr<RecordFileWrite>*>(argument);
  std::shared_ptr<RecordFileWrite> w = std::move(*held);
  delete held;
  record_file_write_run(*w);
  // The release store pairs with the acquire load in stage 2, so a request that sees done also
  // sees written and close_begin.
  w->done.store(true, std::memory_order_release);
}

}  // namespace

void ListenerUserRequest::set_aside_stored_package() {
  std::vector<std::filesystem::path> kept;
  const uint32_t moved = user_index < 0 ? kk::X_ERROR_INVALID_PARAMETER
                                        : xam::content_package_set_aside(uint32_t(user_index),
                                                                         xam::kContentTypeSavedGame,
                                                                         oc::kSavedGameFileName, &kept);
  auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"));
  if (!log || moved == kk::X_ERROR_FILE_NOT_FOUND) return;
  // The places are logged before the result is looked at, so whatever was moved is reported even
  // when the call as a whole failed.
  for (const std::filesystem::path& place : kept)
    log->info("player record package of user {}, which could not be used, is kept as {}", user_index, place.string());
  if (moved != 0) {
    // The create that follows fails on it and says so.
    const std::string cause = kk::TakeFileFailure();
    log->error("player record package of user {}, which could not be used, cannot be set aside{}", user_index,
               cause.empty() ? "" : " (" + cause + ")");
  }
}

// Stage 0 creates the package, 1 copies the record and posts the file job, and 2 polls until the
// file and the package close are through. Each end reports to the listener.
bool ListenerUserRequest::advance() {
  switch (stage) {
    case 0: {
      // Checked when the request runs, not when it is queued, because a device selection queued
      // ahead of it may have filled the value by now.
      if (selected_device == 0) {
        report(2);
        return false;
      }
      if (kk::NtCreateEvent(&event, nullptr, kk::kSynchronizationEvent, false) != kk::X_STATUS_SUCCESS ||
          event == 0) {
        event = 0;
        report(3);
        return false;
      }
      overlapped.event = event;
      xam::XCONTENT_DATA content;
      content.device_id = selected_device;
      content.content_type = xam::kContentTypeSavedGame;
      std::snprintf(content.file_name, sizeof content.file_name, "%s", oc::kSavedGameFileName);
      message_format_text(content.display_name, sizeof content.display_name, oc::kSavedGameDisplayFormat,
                          get_message_text(oc::kSavedGameDisplayText));
      // A file where a folder of the package should be: no package is made
      // over it until it is out of the way.
      if (set_aside_stored) set_aside_stored_package();
      if (user_index < 0 ||
          xam::XamContentCreateEx(uint32_t(user_index), oc::kSavedGameRoot, &content, oc::kCreateAlways, nullptr,
                                  nullptr, 0, 0, &overlapped) != xam::kErrorIoPending) {
        kk::NtClose(event);
        event = 0;
        report(4);
        return false;
      }
      stage = 1;
      return true;
    }
    case 1: {
      // A create that failed went to fail(); this only guards a result that
      // reads otherwise.
      if (xam::XGetOverlappedResult(&overlapped, nullptr, false) != 0) {
        stage = 3;
        return true;
      }
      // The image wins over the given record, and the first record of the profile store is the
      // last choice.
      PlayerRecord* source = image ? image.get() : record;
      if (!source)
        if (PlayerRecordSet* store = profile_store_get()) source = &store->records[0];
      auto w = std::make_shared<RecordFileWrite>();
      w->user_index = user_index;
      w->set_aside_stored = set_aside_stored != 0;
      if (source) {
        // The checksum is written into the source itself, then the whole record is copied, so
        // later changes by the game do not reach the job.
        profile_checksum_store(*source);
        w->record = *source;
      }
      file_write = w;
      stage = 2;
      if (!source) {
        // Nothing to write: the package is still closed, and the save fails.
        record_file_close(*w);
        w->done.store(true, std::memory_order_release);
        return true;
      }
      WorkItem item;
      work_item_set(item, &record_file_write_job, nullptr, new std::shared_ptr<RecordFileWrite>(w), 0);
      // A null answer means the job was not taken, so it runs at once on this thread and frees the
      // holder itself; otherwise the worker does both.
      if (work_queue_post(work_queue_holder, &item) == nullptr) {
        // No queue runs: written here.
        record_file_write_job(item.argument);
      }
      return true;
    }
    case 2: {
      // Returning true asks for another call, so the calling thread polls and does not wait for
      // the file.
      if (!file_write || !file_write->done.load(std::memory_order_acquire)) return true;
      // A close taken up by the main thread's pump completes there.
      if (file_write->overlapped.status == xam::kErrorIoPending) return true;
      written = file_write->written ? 1 : 0;
      const uint32_t close_begin = file_write->close_begin;
      const uint32_t close_error = xam::XGetOverlappedExtendedError(&file_write->overlapped);
      file_write.reset();
      if (close_begin != xam::kErrorIoPending) {
        report(4);
        return false;
      }
      // Goes through fail so that the failure marks are set as well; the event is then left to the
      // destructor.
      if (close_error != 0) return fail(close_error);
      kk::NtClose(event);
      event = 0;
      report(written ? 0 : 4);
      return false;
    }
    default:
      // Stage 3, set by the guard in stage 1, lands here and closes the event before the listener
      // is answered.
      kk::NtClose(event);
      event = 0;
      report(written ? 0 : 4);
      return false;
  }
}

bool ListenerUserRequest::fail(uint32_t error) {
  if (negative(error)) {
    user_request_failed = 1;
    user_request_failed_user = user_index;
  }
  // A failed create or close is the one outcome of the request.
  report(4);
  return false;
}

}  // namespace vantor
