#include "online/platform/platform_save.h"

#include <chrono>
#include <new>
#include <thread>

#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "kiln/kernel/kernel_files.h"
#include "kiln/kernel/kernel_types.h"
#include "kiln/logging/logging.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_async.h"
#include "online/constants.h"
#include "online/platform/content_packages.h"
#include "online/platform/platform_starters.h"
#include "online/platform/request_queue.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"

namespace vantor {

namespace {

// Pumps a transfer may take before the next poll goes on with it.
constexpr int kDriveRounds = 64;
// The load's result codes: 2 no package or no record file, 3 wrong size or
// a failed read.
constexpr uint32_t kLoadNoPackage = uint32_t(record_const::kLoadNothingStored);
constexpr uint32_t kLoadUnreadable = 3;
// The package is another profile's: its record is not this player's to replace.
constexpr int32_t kLoadOtherCreator = 4;

}  // namespace

int32_t ContentSavePlatform::user_index_for(int32_t slot) {
  const UserRecord* record = get_user_record(slot);
  if (record && record->slot >= 0 && record->slot <= 3) return record->slot;
  return slot;
}

void ContentSavePlatform::platform_save_write(std::span<const uint8_t> image, int32_t slot, SaveScheduler& scheduler) {
  if (gate_ || saving_) {
    refusals_.push_back([&scheduler] { save_scheduler_save_done(scheduler, record_const::kTransferRefused); });
  } else {
    // The request writes the record as it is now, with its checksum
    // refreshed: the start-up resets the slots while this save may still
    // wait for the device, and a reset written over the file loses the save.
    saving_ = &scheduler;
    saving_slot_ = slot;
    (void)kiln::kernel::TakeFileFailure();  // only this save's failure is its cause
    PlayerRecordSet* set = scheduler.record_set();
    const bool refused = slot >= 0 && slot < kRecordSlots && (refused_mask_ & (1u << slot)) != 0;
    profile_save_request_start(user_index_for(slot), this, set ? &set->records[size_t(slot)] : nullptr, image,
                               refused);
  }
  if (mode_ == Mode::Immediate) poll();
}

void ContentSavePlatform::platform_save_read(int32_t slot, SaveScheduler& scheduler) {
  if (gate_ || loading_) {
    refusals_.push_back([&scheduler] { save_scheduler_load_done(scheduler, record_const::kTransferRefused); });
  } else {
    loading_ = &scheduler;
    load_slot_ = slot;
    const int32_t user = user_index_for(slot);
    if (selected_device == 0) storage_request_enqueue(new (std::nothrow) DeviceSelectRequest(user));
    auto* request = new (std::nothrow) PlayerRecordLoadRequest(uint32_t(user), this);
    if (!request) {
      loading_ = nullptr;
      refusals_.push_back([&scheduler] { save_scheduler_load_done(scheduler, record_const::kTransferRefused); });
    } else {
      request->scratch = &scheduler.load_buffer;
      storage_request_enqueue(request);
    }
  }
  if (mode_ == Mode::Immediate) poll();
}

void ContentSavePlatform::user_request_done(uint32_t code, PlatformRequest*) {
  if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"))) {
    // One line per save: a failure says what happens to the record.
    const std::string cause = kiln::kernel::TakeFileFailure();
    if (code == 0)
      log->info("player record save: result 0");
    else
      log->warn("player record save failed: result {}{}; the record is kept in memory and written at the next save",
                code, cause.empty() ? "" : " (" + cause + ")");
  }
  SaveScheduler* s = saving_;
  saving_ = nullptr;
  // Written, the slot's package holds the new record: nothing refused is left to set aside.
  if (code == 0 && saving_slot_ >= 0 && saving_slot_ < kRecordSlots) refused_mask_ &= ~(1u << saving_slot_);
  saving_slot_ = -1;
  if (s) save_scheduler_save_done(*s, int32_t(code));
}

void ContentSavePlatform::content_request_done(uint32_t code) {
  SaveScheduler* s = loading_;
  loading_ = nullptr;
  if (!s) return;
  int32_t result = int32_t(code);
  const int32_t user = user_index_for(load_slot_);
  if (code == kLoadNoPackage && user >= 0 && user < 4 && content_last_error[user] == online_constants::kErrorInvalidName) {
    // The package was listed but would not open for its name: a record may
    // be in it, so it is kept like a damaged one, not taken for none.
    if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
      log->error("player record of user {}: its package could not be opened for its name (error {}); it is left "
                 "as it is",
                 user, content_last_error[user]);
    code = kLoadUnreadable;
  } else if (code == kLoadNoPackage) {
    // Not in a package yet: a record saved in the old place still loads.
    const uint32_t old = kiln::xam::content_read(uint32_t(load_slot_), kRecordContainerName, s->load_buffer,
                                                 2 * kRecordSize);
    if (old == kiln::kernel::X_ERROR_SUCCESS) result = 0;
    const bool too_large = old == kiln::kernel::X_ERROR_INSUFFICIENT_BUFFER;
    if (too_large || old == kiln::kernel::X_ERROR_FUNCTION_FAILED) {
      // There but unreadable is a damaged save: taken for none, a fresh
      // record saved in the package would hide it for good.
      if (auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core")))
        log->error("player record {} {}; it is left as it is",
                   kiln::xam::content_file_path(uint32_t(load_slot_), kRecordContainerName).string(),
                   too_large ? "is larger than a record" : "cannot be read");
      code = kLoadUnreadable;
    }
  }
  // Stored data of the wrong size or unreadable is a damaged save, not a
  // missing one: the scheduler refuses it and keeps the live record. Its one
  // line, saying what was wrong, came where it was found.
  if (code == kLoadUnreadable) result = record_const::kLoadRejected;
  save_scheduler_load_done(*s, result);
  if (load_slot_ >= 0 && load_slot_ < kRecordSlots) {
    if (s->load_result == record_const::kLoadRejected || s->load_result == kLoadOtherCreator)
      refused_mask_ |= 1u << load_slot_;
    else if (s->load_result == 0 || s->load_result == int32_t(kLoadNoPackage))
      refused_mask_ &= ~(1u << load_slot_);
  }
  auto* log = kiln::GetLoggerRaw(kiln::RegisterLogCategory("core"));
  if (log && s->load_result != record_const::kLoadRejected)
    log->info("player record of slot {}: load result {}", load_slot_, s->load_result);
  // A queued start-up transfer keeps its save for its own load.
  const int32_t slot = load_queued_ ? -1 : save_after_load_;
  if (!load_queued_) save_after_load_ = -1;
  PlayerRecordSet* set = s->record_set();
  if (slot >= 0 && set && (s->load_result == 0 || s->load_result == int32_t(kLoadNoPackage))) {
    set->dirty[slot] = 1;
    profile_slot_flush(*set, slot);
  }
}

void ContentSavePlatform::load_then_save(int32_t slot) {
  SaveScheduler& s = save_scheduler();
  if (s.platform != this || slot < 0 || slot >= kRecordSlots) return;
  save_after_load_ = slot;
  load_queued_ = s.ready.load(std::memory_order_acquire) == 0;
  if (!load_queued_ && !save_scheduler_begin_load(s, slot)) save_after_load_ = -1;
}

void ContentSavePlatform::drive() {
  for (int i = 0; i < kDriveRounds && (saving_ || loading_); ++i) {
    kiln::xam::PumpAsync();
    platform_requests_pump();
  }
}

void ContentSavePlatform::poll() {
  drive();
  // Completions may start new transfers; those wait for the next poll.
  size_t n = refusals_.size();
  for (size_t i = 0; i < n && !refusals_.empty(); ++i) {
    auto job = std::move(refusals_.front());
    refusals_.pop_front();
    job();
  }
  if (load_queued_ && save_scheduler().ready.load(std::memory_order_acquire) != 0) {
    load_queued_ = false;
    load_then_save(save_after_load_);
  }
}

namespace {
bool holds_record_of(PlatformRequest* r, const PlayerRecordSet* set) {
  auto* save = dynamic_cast<ListenerUserRequest*>(r);
  if (!save || !set) return false;
  const PlayerRecord* first = set->records.data();
  return save->record >= first && save->record < first + set->records.size();
}
}  // namespace

void save_requests_finish(PlayerRecordSet* set) {
  // The platform the scheduler saves through (the program-wide one in the title).
  auto* installed = dynamic_cast<ContentSavePlatform*>(save_scheduler().platform);
  ContentSavePlatform& p = installed ? *installed : content_save_platform();
  // A save asked for while another ran is written too: the title ends with
  // every change it asked to keep.
  for (int round = 0; round <= kRecordSlots; ++round) {
    for (int waited = 0; p.busy() && waited < record_const::kIdleWaitMs; ++waited) {
      p.poll();
      if (!p.busy()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (p.busy() || !set || !save_scheduler_start_deferred(*set)) break;
  }
  // What did not end in time ends failed, its record pointer dropped.
  RequestQueue& q = storage_request_queue;
  if (holds_record_of(q.current, set)) {
    PlatformRequest* r = q.current;
    q.current = nullptr;
    (void)r->fail(0);
    delete r;
  }
  for (RequestNode* n = q.pending.next; n->request;) {
    PlatformRequest* r = n->request;
    n = n->next;
    if (!holds_record_of(r, set)) continue;
    (void)r->fail(0);
    delete r;
  }
}

ContentSavePlatform& content_save_platform() {
  static ContentSavePlatform p;
  return p;
}

}  // namespace vantor
