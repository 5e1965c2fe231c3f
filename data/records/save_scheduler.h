// The save scheduler: serialises every transfer of player records between
// memory and the platform's save storage, one at a time, with an on-screen
// notice while a save or load runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "data/records/player_record.h"

namespace vantor {

class SaveScheduler;

// The platform's save storage as the scheduler uses it. Every write or read
// it is asked to start ends in exactly one save_done or load_done of the
// scheduler with a result code (0 ok; a load's 3 a damaged record the
// platform has reported), also when it refuses to start; the
// completions are delivered on the game thread, from inside the start call
// or from poll().
class SavePlatform {
 public:
  virtual ~SavePlatform() = default;
  // Starts writing a copy of the image for the record slot.
  virtual void platform_save_write(std::span<const uint8_t> image, int32_t slot, SaveScheduler& scheduler) = 0;
  // Starts reading the slot's stored image into the scheduler's load buffer.
  virtual void platform_save_read(int32_t slot, SaveScheduler& scheduler) = 0;
  // Delivers the completions of finished transfers.
  virtual void poll() = 0;
};

// The notice element shown while a transfer runs.
class SaveNotices {
 public:
  virtual ~SaveNotices() = default;
  // Returns null when the element cannot be built.
  virtual void* ui_notice_create(int style, int message_id, float scale) = 0;
  virtual void ui_notice_show(void* notice) = 0;
  virtual void ui_notice_close(void* notice, int value) = 0;
};

class SaveScheduler {
 public:
  virtual ~SaveScheduler() = default;
  // The start operation of a posted argument; this one has nothing to do
  // and makes the scheduler idle again at once.
  virtual void start_posted_operation();

  // Returns the scheduler to its start-up state (idle, no notice, nothing deferred, no slot held).
  void reset_state();
  bool save_deferred() const { return deferred_mask != 0; }

  // 1 = idle. The start routines and completions both run on the game thread;
  // the release/acquire pair keeps the other fields ordered should a platform
  // ever complete from elsewhere.
  std::atomic<uint8_t> ready{1};
  int32_t slot = 0;
  int32_t save_result = 0;
  int32_t load_result = 0;
  uint8_t aux_flag = 0;
  void* notice = nullptr;
  // Bit n set when a save of slot n was asked for while the scheduler was busy.
  uint32_t deferred_mask = 0;
  // Bit n set while slot n has a stored record its last load could not use
  // (damaged, refused, another profile's, or not read): no save of the slot
  // starts until a load takes the record or finds none, or the player starts
  // over, so nothing unusable is written over. Every other dirty slot saves
  // when flushed.
  uint32_t held_mask = 0;

  // Where a read lands; the live record is replaced only after the image passed its checks.
  std::vector<uint8_t> load_buffer;

  PlayerRecordSet* records = nullptr;  // null: the program-wide set
  SavePlatform* platform = nullptr;
  SaveNotices* notices = nullptr;

  // Null while there is no set (before game initialisation and after shutdown).
  PlayerRecordSet* record_set();
};

// The one program-wide scheduler.
SaveScheduler& save_scheduler();

// Starts a save of the slot; false when it was deferred because a transfer runs.
bool save_scheduler_begin_save(SaveScheduler& s, int32_t slot);
// Start a load or a posted operation once the scheduler is idle; false (and a
// busy result) when it did not become idle within the wait limit.
bool save_scheduler_begin_load(SaveScheduler& s, int32_t slot);
bool save_scheduler_post(SaveScheduler& s, int32_t argument);
// Runs the scheduler's start operation of a posted argument.
void scheduler_start_op(SaveScheduler* s);
void save_scheduler_save_done(SaveScheduler& s, int32_t result);
void save_scheduler_load_done(SaveScheduler& s, int32_t result);
// Once per fixed step while a player slot is current.
void save_scheduler_step(PlayerRecordSet& set);
// When idle, starts the save of the lowest deferred slot (as the step does);
// true when one was waiting.
bool save_scheduler_start_deferred(PlayerRecordSet& set);

// The operations screens and game flow use on the one scheduler.
void profile_save_post(int32_t argument);
void profile_slot_load(int32_t slot);
// The player chose to start the slot over: its stored record may be replaced.
void profile_slot_start_over(int32_t slot);
int profile_save_busy();
// 1 once the scheduler was claimed for `value`; 0 when it stayed busy.
int profile_save_claim(int32_t value);
int profile_last_load_failed();
int32_t profile_last_load_result();
int profile_last_save_failed();
int32_t profile_last_save_result();
uint8_t profile_save_aux_flag();

}  // namespace vantor
