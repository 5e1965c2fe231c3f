// The platform's save write and read for the player records, over the
// content storage: each record slot is one container of its user slot.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "data/save_scheduler.h"

namespace vantor {

inline constexpr const char* kRecordContainerName = "player_record";

class ContentSavePlatform : public SavePlatform {
 public:
  enum class Mode { Immediate, NextPoll };

  void platform_save_write(std::span<const uint8_t> image, int32_t slot, SaveScheduler& scheduler) override;
  void platform_save_read(int32_t slot, SaveScheduler& scheduler) override;
  void poll() override;

  // Immediate completes inside the start call; NextPoll at the next poll.
  void set_mode(Mode mode) { mode_ = mode; }
  // While the request gate is set nothing is started; the transfer still
  // completes, with a refusal code.
  void set_request_gate(bool gate) { gate_ = gate; }
  size_t queued() const { return jobs_.size(); }

 private:
  void start(std::function<void()> job);

  Mode mode_ = Mode::NextPoll;
  bool gate_ = false;
  std::deque<std::function<void()>> jobs_;
};

// The program-wide instance the host installs in the save scheduler.
ContentSavePlatform& content_save_platform();

}  // namespace vantor
