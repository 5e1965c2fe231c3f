// Feeds arbitrary bytes to the saved-game package's record file and loads it
// through the save scheduler and the platform's storage requests: anything
// damaged is refused with the live record kept; whatever loads is the file's
// bytes and saves back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "data/records/player_record.h"
#include "data/records/save_scheduler.h"
#include "default_record.h"
#include "kiln/xam/content.h"
#include "online/constants.h"
#include "online/platform/platform_save.h"
#include "online/platform/signin_slots.h"

namespace {

struct Bed {
  std::filesystem::path root;
  std::filesystem::path record_file;
  Bed() {
    root = std::filesystem::temp_directory_path() / ("vantor_fuzz_package_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    kiln::xam::content_set_user_data_root(root);
    kiln::xam::content_set_title_id(vantor::online_constants::kTitleId);
    vantor::content_save_platform().set_mode(vantor::ContentSavePlatform::Mode::Immediate);
    char title[9];
    std::snprintf(title, sizeof title, "%08X", vantor::online_constants::kTitleId);
    const auto folder = root / "content" / "E000000000000001" / title / "00000001" /
                        vantor::online_constants::kSavedGameFileName;
    std::filesystem::create_directories(folder);
    record_file = folder / "record.bin";
  }
  ~Bed() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

using vantor::fuzz::default_image;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Bed bed;
  static vantor::PlayerRecordSet set;
  vantor::SaveScheduler& s = vantor::save_scheduler();
  s.reset_state();
  s.records = &set;
  s.platform = &vantor::content_save_platform();
  vantor::selected_device = kiln::xam::kContentDevice;

  // Small inputs patch a valid image (so the checks past the checksum are
  // reached); large ones are taken whole.
  std::vector<uint8_t> stored;
  if (size < 512) {
    vantor::PlayerRecord r = default_image();
    for (size_t i = 0; i + 6 <= size; i += 6) {
      size_t off = (size_t(data[i]) << 16 | size_t(data[i + 1]) << 8 | data[i + 2]) % vantor::kRecordSize;
      std::memcpy(r.bytes.data() + off, data + i + 3, std::min<size_t>(3, vantor::kRecordSize - off));
    }
    if (size % 2 == 0) vantor::profile_checksum_store(r);
    stored.assign(r.bytes.begin(), r.bytes.end());
  } else {
    stored.assign(data, data + size);
  }
  std::ofstream(bed.record_file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));

  set.records[0] = default_image();
  const vantor::PlayerRecord before = set.records[0];
  vantor::save_scheduler_begin_load(s, 0);
  const bool accepted = vantor::record_image_check(stored) == vantor::RecordImageCheck::Ok;
  if (accepted != (s.load_result == 0)) __builtin_trap();
  if (!accepted && set.records[0].bytes != before.bytes) __builtin_trap();
  if (accepted) {
    if (!std::equal(stored.begin(), stored.end(), set.records[0].bytes.begin())) __builtin_trap();
    set.dirty[0] = 1;
    vantor::profile_slot_flush(set, 0);
    if (s.save_result != 0) __builtin_trap();
    // One read, one byte past the image so a longer file shows: taken a
    // character at a time, the check cost more than the load and the save.
    std::vector<uint8_t> saved(stored.size() + 1);
    std::ifstream in(bed.record_file, std::ios::binary);
    in.read(reinterpret_cast<char*>(saved.data()), std::streamsize(saved.size()));
    saved.resize(size_t(in.gcount()));
    if (saved != stored) __builtin_trap();
  }
  s.records = nullptr;
  s.platform = nullptr;
  return 0;
}
