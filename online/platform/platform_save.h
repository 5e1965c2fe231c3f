// The save scheduler's platform: its saves and loads of player records go
// through the platform's content packages as storage requests. A save is the
// device selection (while none is chosen) and the record write; a load is the
// device selection likewise and the record load into the scheduler's
// scratch. Records saved before packages existed still load from their old
// place while the user has no saved-game package.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "data/records/save_scheduler.h"
#include "online/platform/request_kinds.h"

namespace vantor {

// The old place of a record slot's saves.
inline constexpr const char* kRecordContainerName = "player_record";

class ContentSavePlatform : public SavePlatform, public PlatformRequestListener {
 public:
  enum class Mode { Immediate, NextPoll };

  void platform_save_write(std::span<const uint8_t> image, int32_t slot, SaveScheduler& scheduler) override;
  void platform_save_read(int32_t slot, SaveScheduler& scheduler) override;
  void poll() override;

  // The save's and the load's outcomes.
  void user_request_done(uint32_t code, PlatformRequest* request) override;
  void content_request_done(uint32_t code) override;

  // Immediate drives a transfer to its end inside the start call; NextPoll
  // at the next poll (and the platform's own step may end it first).
  void set_mode(Mode mode) { mode_ = mode; }
  // While the request gate is set nothing is started; the transfer still
  // completes, with a refusal code.
  void set_request_gate(bool gate) { gate_ = gate; }
  bool busy() const { return saving_ || loading_ || !refusals_.empty(); }
  // The title's start-up transfer of a record slot: a load through the
  // scheduler, then, when it found the record or nothing stored, a save, so
  // the record has its package from the first run on. A busy scheduler is
  // not waited for: the first poll that finds it idle starts the load.
  void load_then_save(int32_t slot);

  // The user position whose package holds the record slot.
  static int32_t user_index_for(int32_t slot);

 private:
  void drive();

  Mode mode_ = Mode::NextPoll;
  bool gate_ = false;
  SaveScheduler* saving_ = nullptr;
  SaveScheduler* loading_ = nullptr;
  int32_t load_slot_ = 0;
  int32_t save_after_load_ = -1;
  bool load_queued_ = false;
  // Per record slot: its last load refused a stored record (damaged, or in
  // another profile's package), which its next save (the player started
  // over) moves aside instead of replacing.
  uint32_t refused_mask_ = 0;
  int32_t saving_slot_ = -1;
  std::deque<std::function<void()>> refusals_;
};

// The program-wide instance the host installs in the save scheduler.
ContentSavePlatform& content_save_platform();

// Before the record set goes: lets the transfer in flight end (bounded),
// then the saves deferred behind it, and fails what still waits on a record
// of the set, so no request writes from freed memory later and the
// scheduler is idle again.
void save_requests_finish(PlayerRecordSet* set);

}  // namespace vantor
