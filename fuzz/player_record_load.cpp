// Feeds arbitrary bytes to the record load path as a stored save: the check
// must refuse anything damaged, and whatever passes must apply without fault.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "default_record.h"

namespace {

class LoopbackPlatform : public vantor::SavePlatform {
 public:
  std::vector<uint8_t> stored;
  void platform_save_write(std::span<const uint8_t>, int32_t, vantor::SaveScheduler& s) override {
    vantor::save_scheduler_save_done(s, 0);
  }
  void platform_save_read(int32_t, vantor::SaveScheduler& s) override {
    s.load_buffer = stored;
    vantor::save_scheduler_load_done(s, 0);
  }
  // Every transfer completes inside its start call.
  void poll() override {}
};

// Built once: a 46 KB record rebuilt for every input would leave little time
// for the input itself.
const vantor::PlayerRecordSet& reset_set() {
  static const vantor::PlayerRecordSet set = [] {
    vantor::PlayerRecordSet s;
    vantor::profile_slot_reset(s, 0);
    return s;
  }();
  return set;
}

using vantor::fuzz::default_image;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static vantor::PlayerRecordSet set;
  static LoopbackPlatform platform;
  vantor::SaveScheduler& s = vantor::save_scheduler();
  s.reset_state();
  s.records = &set;
  s.platform = &platform;
  set = reset_set();

  // Small inputs patch a valid image (so the checks past the checksum are
  // reached); large ones are taken whole.
  if (size < 512) {
    vantor::PlayerRecord r = default_image();
    for (size_t i = 0; i + 6 <= size; i += 6) {
      size_t off = (size_t(data[i]) << 16 | size_t(data[i + 1]) << 8 | data[i + 2]) % vantor::kRecordSize;
      std::memcpy(r.bytes.data() + off, data + i + 3, std::min<size_t>(3, vantor::kRecordSize - off));
    }
    if (size % 2 == 0) vantor::profile_checksum_store(r);
    platform.stored.assign(r.bytes.begin(), r.bytes.end());
  } else {
    platform.stored.assign(data, data + size);
  }
  vantor::PlayerRecord before = set.records[0];
  vantor::save_scheduler_begin_load(s, 0);
  bool accepted = vantor::record_image_check(platform.stored) == vantor::RecordImageCheck::Ok;
  if (accepted != (s.load_result == 0)) __builtin_trap();
  if (!accepted && set.records[0].bytes != before.bytes) __builtin_trap();
  return 0;
}
