#include "data/records/save_scheduler.h"

#include <bit>
#include <chrono>
#include <cstring>
#include <thread>

#include <spdlog/spdlog.h>

#include "data/records/player_record_constants.h"
#include "data/records/player_record_profile.h"
#include "data/records/player_record_services.h"

namespace vantor {

using namespace record_const;

namespace {

bool is_idle(const SaveScheduler& s) { return s.ready.load(std::memory_order_acquire) != 0; }
void set_ready(SaveScheduler& s, uint8_t v) { s.ready.store(v, std::memory_order_release); }

bool slot_ok(int32_t slot) { return slot >= 0 && slot < kRecordSlots; }

void notice_setup(SaveScheduler& s, int message_id, int style) {
  if (s.notice || !s.notices) return;
  s.notice = s.notices->ui_notice_create(style, message_id, 1.0f);
  if (s.notice) s.notices->ui_notice_show(s.notice);
}

void notice_close(SaveScheduler& s) {
  if (s.notice && s.notices) s.notices->ui_notice_close(s.notice, 1);
  s.notice = nullptr;
}

// Waits for the scheduler to become idle. Completions arrive on this thread,
// so the wait delivers them itself instead of sleeping past them.
bool wait_idle(SaveScheduler& s) {
  for (int waited = 0; !is_idle(s); ++waited) {
    if (s.platform) s.platform->poll();
    if (is_idle(s)) break;
    if (waited >= kIdleWaitMs) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace

void SaveScheduler::start_posted_operation() { set_ready(*this, 1); }

void SaveScheduler::reset_state() {
  set_ready(*this, 1);
  slot = 0;
  save_result = 0;
  load_result = 0;
  aux_flag = 0;
  notice = nullptr;
  deferred_mask = 0;
  held_mask = 0;
  load_buffer.clear();
}

PlayerRecordSet* SaveScheduler::record_set() { return records ? records : player_record_set(); }

SaveScheduler& save_scheduler() {
  static SaveScheduler s;
  return s;
}

bool save_scheduler_begin_save(SaveScheduler& s, int32_t slot) {
  if (!slot_ok(slot) || !s.record_set()) return false;
  if (s.held_mask & (1u << slot)) {
    spdlog::warn("player record of slot {} not saved: its stored record could not be used and is kept "
                 "until a load takes it or the player starts over",
                 slot);
    return false;
  }
  if (!is_idle(s)) {
    // Remember which slot wanted saving; the step flushes it once idle.
    s.deferred_mask |= 1u << slot;
    return false;
  }
  s.slot = slot;
  set_ready(s, 0);
  notice_setup(s, kSaveNoticeText, kSaveNoticeStyle);
  const PlayerRecord& record = s.record_set()->records[size_t(slot)];
  if (s.platform) {
    s.platform->platform_save_write(std::span<const uint8_t>(record.bytes), slot, s);
  } else {
    save_scheduler_save_done(s, kTransferRefused);
  }
  return true;
}

bool save_scheduler_begin_load(SaveScheduler& s, int32_t slot) {
  if (!slot_ok(slot)) return false;
  if (!wait_idle(s)) {
    s.load_result = kSchedulerBusy;
    return false;
  }
  s.slot = slot;
  set_ready(s, 0);
  notice_setup(s, kLoadNoticeText, kLoadNoticeStyle);
  s.load_buffer.clear();
  if (s.platform) {
    s.platform->platform_save_read(slot, s);
  } else {
    save_scheduler_load_done(s, kTransferRefused);
  }
  return true;
}

bool save_scheduler_post(SaveScheduler& s, int32_t argument) {
  if (!wait_idle(s)) return false;
  s.slot = argument;
  set_ready(s, 0);
  scheduler_start_op(&s);
  return true;
}

void scheduler_start_op(SaveScheduler* s) { s->start_posted_operation(); }

void save_scheduler_save_done(SaveScheduler& s, int32_t result) {
  bool deferred = s.save_deferred();
  s.save_result = result;
  s.aux_flag = 0;
  // A deferred save keeps the notice up for itself.
  if (!deferred) notice_close(s);
  set_ready(s, 1);
}

void save_scheduler_load_done(SaveScheduler& s, int32_t result) {
  PlayerRecordSet* set = s.record_set();
  int32_t slot = s.slot;
  s.load_result = result;
  notice_close(s);
  if (set && slot_ok(slot)) {
    // Saved now, the fresh or kept record would replace one the player never
    // saw: only a record taken, or none stored, lets the slot's saves go on.
    bool taken = result == kLoadNothingStored;
    if (result == kLoadRejected) {
      // The platform found the stored record damaged (one it could not read,
      // or of the wrong size) and said why: refused as below, with no line.
    } else if (result != 0) {
      // Nothing stored for this slot, or not read: start it fresh.
      profile_slot_reset(*set, slot);
    } else if (const RecordImageCheck check = record_image_check(s.load_buffer); check != RecordImageCheck::Ok) {
      // Refused: the live record keeps what it held, so a later flush can
      // never store the damaged image under a fresh checksum.
      s.load_result = kLoadRejected;
      spdlog::warn("player record of slot {} refused: {}; the stored record stays as it is", slot,
                   record_image_check_text(check));
    } else {
      PlayerRecord& record = set->records[size_t(slot)];
      std::memcpy(record.bytes.data(), s.load_buffer.data(), kRecordSize);
      profile_apply_loaded(record, slot);
      set->loaded[slot] = 1;
      record_services().awards_after_load();
      taken = true;
    }
    if (taken)
      s.held_mask &= ~(1u << slot);
    else
      s.held_mask |= 1u << slot;
  }
  s.load_buffer.clear();
  set_ready(s, 1);
}

void save_scheduler_step(PlayerRecordSet& set) {
  SaveScheduler& s = save_scheduler();
  if (s.platform) s.platform->poll();
  for (int i = 0; i < kRecordSlots; ++i) profile_record_tick(set.records[size_t(i)]);
  (void)save_scheduler_start_deferred(set);
}

bool save_scheduler_start_deferred(PlayerRecordSet& set) {
  SaveScheduler& s = save_scheduler();
  if (s.deferred_mask == 0 || !is_idle(s)) return false;
  // One deferred slot at a time, lowest first; its bit is cleared only now
  // that the flush can really start.
  int slot = std::countr_zero(s.deferred_mask);
  s.deferred_mask &= ~(1u << slot);
  profile_slot_flush(set, slot);
  // A deferred slot that no longer needed saving starts nothing: the notice
  // kept up for it goes now.
  if (is_idle(s) && s.deferred_mask == 0) notice_close(s);
  return true;
}

void profile_save_post(int32_t argument) { save_scheduler_post(save_scheduler(), argument); }
void profile_slot_load(int32_t slot) { save_scheduler_begin_load(save_scheduler(), slot); }
void profile_slot_start_over(int32_t slot) {
  if (slot_ok(slot)) save_scheduler().held_mask &= ~(1u << slot);
}
int profile_save_busy() { return is_idle(save_scheduler()) ? 0 : 1; }

int profile_save_claim(int32_t value) {
  SaveScheduler& s = save_scheduler();
  s.aux_flag = 0;
  if (!wait_idle(s)) return 0;
  s.slot = value;
  set_ready(s, 0);
  return 1;
}

int profile_last_load_failed() { return save_scheduler().load_result != 0 ? 1 : 0; }
int32_t profile_last_load_result() { return save_scheduler().load_result; }
int profile_last_save_failed() { return save_scheduler().save_result != 0 ? 1 : 0; }
int32_t profile_last_save_result() { return save_scheduler().save_result; }
uint8_t profile_save_aux_flag() { return save_scheduler().aux_flag; }

}  // namespace vantor
