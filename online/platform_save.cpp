#include "online/platform_save.h"

#include "data/player_record_constants.h"
#include "kiln/kernel/kernel_types.h"
#include "kiln/xam/content.h"

namespace vantor {

void ContentSavePlatform::start(std::function<void()> job) {
  if (mode_ == Mode::Immediate) {
    job();
  } else {
    jobs_.push_back(std::move(job));
  }
}

void ContentSavePlatform::platform_save_write(std::span<const uint8_t> image, int32_t slot,
                                              SaveScheduler& scheduler) {
  if (gate_) {
    start([&scheduler] { save_scheduler_save_done(scheduler, record_const::kTransferRefused); });
    return;
  }
  // The image is copied now, so later changes to the record cannot tear the write.
  std::vector<uint8_t> copy(image.begin(), image.end());
  start([copy = std::move(copy), slot, &scheduler] {
    uint32_t result = kiln::xam::content_write(uint32_t(slot), kRecordContainerName, copy);
    save_scheduler_save_done(scheduler, int32_t(result));
  });
}

void ContentSavePlatform::platform_save_read(int32_t slot, SaveScheduler& scheduler) {
  if (gate_) {
    start([&scheduler] { save_scheduler_load_done(scheduler, record_const::kTransferRefused); });
    return;
  }
  start([slot, &scheduler] {
    uint32_t result = kiln::xam::content_read(uint32_t(slot), kRecordContainerName, scheduler.load_buffer,
                                              2 * kRecordSize);
    if (result == kiln::kernel::X_ERROR_INSUFFICIENT_BUFFER) {
      // Stored data of the wrong size is a damaged save, not a missing one:
      // hand it on so the scheduler refuses it and keeps the live record.
      scheduler.load_buffer.clear();
      result = kiln::kernel::X_ERROR_SUCCESS;
    }
    save_scheduler_load_done(scheduler, int32_t(result));
  });
}

void ContentSavePlatform::poll() {
  // Completions may start new transfers; those wait for the next poll.
  size_t n = jobs_.size();
  for (size_t i = 0; i < n && !jobs_.empty(); ++i) {
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    job();
  }
}

ContentSavePlatform& content_save_platform() {
  static ContentSavePlatform p;
  return p;
}

}  // namespace vantor
