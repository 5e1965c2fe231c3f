// Saves and loads of player records through the scheduler, the platform's
// save write/read as storage requests, and the saved-game packages on disk
// (a position per record slot, each with a user of its own).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <random>

#include <sys/stat.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "data/records/player_record.h"
#include "data/records/player_record_constants.h"
#include "data/records/save_scheduler.h"
#include "kiln/kernel/kernel_types.h"
#include "kiln/kernel/kernel_files.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_input.h"
#include "kiln/xam/xam_users.h"
#include "online/constants.h"
#include "online/platform/frontend_users.h"
#include "online/platform/pad_slots.h"
#include "online/platform/platform_save.h"
#include "online/platform/request_queue.h"
#include "online/platform/signin_slots.h"
#include "online/platform/user_records.h"
#include "support/fake_record_services.h"
#include "support/log_capture.h"
#include "support/pipe_wait.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

class RecordingNotices : public SaveNotices {
 public:
  void* ui_notice_create(int style, int message_id, float) override {
    created.push_back({style, message_id});
    return fail ? nullptr : &token;
  }
  void ui_notice_show(void*) override { ++shown; }
  void ui_notice_close(void*, int) override { ++closed; }
  std::vector<std::pair<int, int>> created;
  int shown = 0, closed = 0;
  bool fail = false;
  int token = 0;
};

class SaveStorage : public ::testing::Test {
 protected:
  static void drop_requests() {
    for (RequestQueue* q : {&session_request_queue, &storage_request_queue}) {
      request_queue_clear(&q->pending);
      delete q->current;
      q->current = nullptr;
    }
  }
  void SetUp() override {
    drop_requests();
    kiln::xam::AsyncResetForTest();
    kiln::xam::ContentDevicesResetForTest();
    kiln::xam::UsersResetForTest(false);
    for (uint32_t i = 0; i < 4; ++i) kiln::xam::UserSet(i, kXuidBase + i, "P", 1);
    user_record_count = 0;
    user_records[0].slot = 0;
    selected_device = 0;
    kiln::xam::content_set_title_id(online_constants::kTitleId);
    kiln::xam::content_set_user_data_root(dir.path());
    kiln::xam::content_set_write_cut_for_test(std::nullopt);
    platform.set_mode(ContentSavePlatform::Mode::Immediate);
    SaveScheduler& s = save_scheduler();
    s.reset_state();
    s.records = &set;
    s.platform = &platform;
    s.notices = &notices;
    record_set_construct(set);
    profile_reset_all(set);
    // Each slot a new player's, nothing stored to keep, as after a load that
    // found none; the tests of the hold set it up themselves.
    for (int slot = 0; slot < kRecordSlots; ++slot) profile_slot_start_over(slot);
  }
  void TearDown() override {
    kiln::xam::content_set_write_cut_for_test(std::nullopt);
    kiln::kernel::SetFileIoFailure(false);
    kiln::kernel::SetFileCreateFailure(false);
    drop_requests();
    kiln::xam::AsyncResetForTest();
    kiln::xam::UsersResetForTest(false);
    kiln::xam::ClearVirtualPads();
    user_record_count = 0;
    user_record_default_init(&user_records[0]);
    selected_device = 0;
    SaveScheduler& s = save_scheduler();
    s.reset_state();
    s.records = nullptr;
    s.platform = nullptr;
    s.notices = nullptr;
    kiln::xam::content_set_user_data_root({});
  }

  // Fills every byte of the slot with varied data that still passes the load checks.
  PlayerRecord& scramble(int slot, uint32_t seed) {
    PlayerRecord& r = set.records[slot];
    std::mt19937 gen(seed);
    for (auto& b : r.bytes) b = uint8_t(gen());
    r.set_u32(rec::format_version, 14);
    r.set_u32(rec::fraction_count, seed % 129);
    r.set_i32(rec::selected_profile_entry, int32_t(seed % 7) - 1);
    r.set_i32(rec::selected_upgrade_entry, 5);
    for (int i = 0; i < 6; ++i) r.set_u32(PlayerRecord::profile(i) + rec::pe_state, (seed + i) % 5);
    set.dirty[slot] = 1;
    return r;
  }

  static constexpr uint64_t kXuidBase = 0xE000000000000100ull;

  // The record file in the saved-game package of the slot's user.
  std::filesystem::path record_path(int slot) {
    char owner[17], title[9];
    std::snprintf(owner, sizeof owner, "%016llX", static_cast<unsigned long long>(kXuidBase + uint64_t(slot)));
    std::snprintf(title, sizeof title, "%08X", online_constants::kTitleId);
    return dir.path() / "content" / owner / title / "00000001" / online_constants::kSavedGameFileName / "record.bin";
  }
  std::vector<uint8_t> file_bytes(int slot) {
    std::ifstream f(record_path(slot), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
  }
  void write_file(int slot, const std::vector<uint8_t>& bytes) {
    auto path = record_path(slot);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  test::FakeRecordServices fake;
  test::TempDir dir;
  PlayerRecordSet set;
  ContentSavePlatform platform;
  RecordingNotices notices;
};

TEST_F(SaveStorage, RoundTripReproducesEveryByte) {
  for (int slot = 0; slot < 4; ++slot) {
    PlayerRecord saved = scramble(slot, 100 + slot);
    profile_slot_flush(set, slot);
    EXPECT_EQ(save_scheduler().save_result, 0);
    profile_checksum_store(saved);
    EXPECT_EQ(file_bytes(slot), std::vector<uint8_t>(saved.bytes.begin(), saved.bytes.end()));

    profile_slot_reset(set, slot);
    profile_slot_load(slot);
    EXPECT_EQ(save_scheduler().load_result, 0);
    EXPECT_EQ(set.loaded[slot], 1);
    EXPECT_EQ(set.records[slot].bytes, saved.bytes) << "slot " << slot;
  }
  EXPECT_EQ(notices.created.size(), 8u);
  EXPECT_EQ(notices.created[0], (std::pair<int, int>{2, 183}));
  EXPECT_EQ(notices.created[1], (std::pair<int, int>{1, 184}));
  EXPECT_EQ(notices.closed, 8);
  EXPECT_EQ(profile_save_busy(), 0);
}

TEST_F(SaveStorage, DamagedSavesAreRefusedAndTheLiveRecordKept) {
  PlayerRecord good = scramble(1, 7);
  profile_checksum_store(good);
  std::vector<uint8_t> image(good.bytes.begin(), good.bytes.end());
  auto edited = [&](size_t off, uint32_t v) {
    PlayerRecord r = good;
    r.set_u32(off, v);
    profile_checksum_store(r);  // an edit with a matching checksum
    return std::vector<uint8_t>(r.bytes.begin(), r.bytes.end());
  };
  // Each load says once what was wrong and that the file stays.
  const std::string held = "player record " + record_path(1).string() + " holds ";
  const std::string kept = "player record of slot 1 refused: ";
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string line;
  };
  std::vector<Case> cases = {
      {"zero length", {}, held + "0 bytes, not 46080; it is left as it is"},
      {"truncated", std::vector<uint8_t>(image.begin(), image.begin() + 46000),
       held + "46000 bytes, not 46080; it is left as it is"},
      {"one byte short", std::vector<uint8_t>(image.begin(), image.end() - 1),
       held + "46079 bytes, not 46080; it is left as it is"},
      {"too long", [&] { auto v = image; v.resize(kRecordSize * 3, 0); return v; }(),
       held + "138240 bytes, not 46080; it is left as it is"},
      {"flipped byte", [&] { auto v = image; v[12345] ^= 0x10; return v; }(),
       kept + "checksum mismatch; the stored record stays as it is"},
      {"flipped checksum", [&] { auto v = image; v[2] ^= 0x01; return v; }(),
       kept + "checksum mismatch; the stored record stays as it is"},
      {"version 13", edited(rec::format_version, 13), kept + "unknown format version; the stored record stays as it is"},
      {"fraction count 500", edited(rec::fraction_count, 500),
       kept + "values out of range; the stored record stays as it is"},
      {"selected profile 9", edited(rec::selected_profile_entry, 9),
       kept + "values out of range; the stored record stays as it is"},
      {"selected upgrade -7", edited(rec::selected_upgrade_entry, uint32_t(-7)),
       kept + "values out of range; the stored record stays as it is"},
      {"profile state 77", edited(PlayerRecord::profile(0) + rec::pe_state, 77),
       kept + "values out of range; the stored record stays as it is"},
  };
  PlayerRecord live = scramble(1, 99);
  for (const auto& c : cases) {
    write_file(1, c.bytes);
    set.loaded[1] = 0;
    LogCapture log;
    profile_slot_load(1);
    const std::string lines = log.take();
    EXPECT_EQ(LogCapture::count(lines, "\n"), 1u) << c.name << ":\n" << lines;
    EXPECT_EQ(LogCapture::count(lines, c.line), 1u) << c.name << ":\n" << lines;
    EXPECT_EQ(save_scheduler().load_result, record_const::kLoadRejected) << c.name;
    EXPECT_EQ(set.records[1].bytes, live.bytes) << c.name;
    EXPECT_EQ(set.loaded[1], 0) << c.name;
    EXPECT_EQ(profile_save_busy(), 0) << c.name;
  }
  // A record whose read fails is said once too.
  write_file(1, image);
  kiln::kernel::SetFileIoFailure(true);
  LogCapture log;
  profile_slot_load(1);
  kiln::kernel::SetFileIoFailure(false);
  const std::string lines = log.take();
  EXPECT_EQ(LogCapture::count(lines, "\n"), 1u) << lines;
  EXPECT_EQ(LogCapture::count(lines, "player record " + record_path(1).string() + " cannot be read; it is left as it is"),
            1u)
      << lines;
  EXPECT_EQ(save_scheduler().load_result, record_const::kLoadRejected);
  EXPECT_EQ(set.records[1].bytes, live.bytes);
  // The good image loads afterwards.
  profile_slot_load(1);
  EXPECT_EQ(save_scheduler().load_result, 0);
  EXPECT_EQ(set.records[1].bytes, good.bytes);
}

TEST_F(SaveStorage, MissingSaveStartsTheSlotFresh) {
  scramble(2, 3);
  profile_slot_load(2);
  EXPECT_EQ(save_scheduler().load_result, 2);  // no package, nothing in the old place
  PlayerRecordSet fresh;
  profile_slot_reset(fresh, 2);
  EXPECT_EQ(set.records[2].bytes, fresh.records[2].bytes);
}

// Root reads any file whatever its mode: this thread drops that override
// while the object lives, so a file without read permission cannot be read.
class NoReadOverride {
 public:
  NoReadOverride() {
    syscall(SYS_capget, &header_, data_);
    saved_ = data_[0].effective;
    data_[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    syscall(SYS_capset, &header_, data_);
  }
  ~NoReadOverride() {
    data_[0].effective = saved_;
    syscall(SYS_capset, &header_, data_);
  }

 private:
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data_[2] = {};
  uint32_t saved_ = 0;
};

// Locked, the file cannot be read and its folder cannot be searched; the
// folder of the user's saved games cannot be listed, or lists but cannot be
// searched.
TEST_F(SaveStorage, ARecordThatCannotBeOpenedIsRefusedAndTheStartUpSavesNothingOverIt) {
  PlayerRecord stored = scramble(1, 10);
  profile_checksum_store(stored);
  const std::vector<uint8_t> image(stored.bytes.begin(), stored.bytes.end());
  write_file(1, image);
  // An older record in the old place must not load in its stead.
  PlayerRecord older = scramble(1, 9);
  profile_checksum_store(older);
  ASSERT_EQ(kiln::xam::content_write(1, kRecordContainerName, std::span<const uint8_t>(older.bytes)), 0u);
  PlayerRecord live = scramble(1, 11);
  const std::string not_opened = "player record " + record_path(1).string() + " cannot be opened";
  const std::string not_listed = "player record of user 1: its packages cannot be listed";
  const std::filesystem::path type_folder = record_path(1).parent_path().parent_path();
  struct Case {
    std::filesystem::path locked;
    std::filesystem::perms mode;
    const std::string& line;
  };
  const Case cases[] = {
      {record_path(1), std::filesystem::perms::none, not_opened},
      {record_path(1).parent_path(), std::filesystem::perms::none, not_opened},
      {type_folder, std::filesystem::perms::none, not_listed},
      {type_folder, std::filesystem::perms::owner_read, not_listed},
  };
  for (const auto& [locked, mode, line] : cases) {
    const std::filesystem::perms open = std::filesystem::status(locked).permissions();
    std::filesystem::permissions(locked, mode);
    LogCapture log;
    {
      NoReadOverride no_override;
      platform.load_then_save(1);
    }
    std::filesystem::permissions(locked, open);
    const std::string lines = log.take();
    EXPECT_EQ(LogCapture::count(lines, "wrong size"), 0u) << locked;
    EXPECT_EQ(LogCapture::count(lines, line), 1u) << locked << " " << int(mode);
    EXPECT_EQ(save_scheduler().load_result, record_const::kLoadRejected) << locked;
    EXPECT_EQ(set.records[1].bytes, live.bytes) << locked;
    EXPECT_EQ(set.loaded[1], 0) << locked;
    EXPECT_EQ(profile_save_busy(), 0) << locked;
    EXPECT_EQ(file_bytes(1), image) << locked;
  }
}

TEST_F(SaveStorage, ARecordInTheOldPlaceThatCannotBeReadIsRefusedAndNothingIsSavedOverIt) {
  PlayerRecord stored = scramble(1, 12);
  profile_checksum_store(stored);
  const std::vector<uint8_t> image(stored.bytes.begin(), stored.bytes.end());
  ASSERT_EQ(kiln::xam::content_write(1, kRecordContainerName, std::span<const uint8_t>(image)), 0u);
  const std::filesystem::path old_path = kiln::xam::content_file_path(1, kRecordContainerName);
  PlayerRecord live = scramble(1, 13);
  for (const std::filesystem::path& locked : {old_path, old_path.parent_path()}) {
    const std::filesystem::perms open = std::filesystem::status(locked).permissions();
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    LogCapture log;
    {
      NoReadOverride no_override;
      platform.load_then_save(1);
    }
    std::filesystem::permissions(locked, open);
    EXPECT_EQ(save_scheduler().load_result, record_const::kLoadRejected) << locked;
    EXPECT_EQ(set.records[1].bytes, live.bytes) << locked;
    EXPECT_EQ(set.loaded[1], 0) << locked;
    EXPECT_EQ(profile_save_busy(), 0) << locked;
    EXPECT_FALSE(std::filesystem::exists(record_path(1))) << locked;
    std::vector<uint8_t> kept;
    EXPECT_EQ(kiln::xam::content_read(1, kRecordContainerName, kept, 2 * kRecordSize), 0u) << locked;
    EXPECT_EQ(kept, image) << locked;
    const std::string lines = log.take();
    EXPECT_EQ(LogCapture::count(lines, "player record " + old_path.string() + " cannot be read"), 1u) << locked;
    EXPECT_EQ(LogCapture::count(lines, "\n"), 1u) << locked << ":\n" << lines;  // that line alone
  }
}

// A pipe in place of a file the load reads is refused without waiting for a
// writer: in place of the record (in the package or the old place) as a
// damaged record, which stays; in place of the package's creator mark or
// display name as one that cannot be read (the save after the load writes
// the mark whole over its pipe).
TEST_F(SaveStorage, APipeInPlaceOfAFileTheLoadReadsIsRefusedWithoutWaiting) {
  PlayerRecord stored = scramble(1, 15);
  profile_checksum_store(stored);
  const std::vector<uint8_t> image(stored.bytes.begin(), stored.bytes.end());
  const std::filesystem::path type_folder = record_path(1).parent_path().parent_path();
  const std::string name = online_constants::kSavedGameFileName;
  const std::filesystem::path old_path = kiln::xam::content_file_path(1, kRecordContainerName);
  struct Case {
    std::filesystem::path pipe;
    int32_t result;
    std::string line;
    bool stays;
  };
  const Case cases[] = {
      {record_path(1), record_const::kLoadRejected, "player record " + record_path(1).string() + " cannot be opened",
       true},
      {old_path, record_const::kLoadRejected, "player record " + old_path.string() + " cannot be read", true},
      {type_folder / (name + ".creator"), 0, "is not a file", false},
      {type_folder / (name + ".display"), 0, "is not a file", true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.path() / "content");
    if (c.pipe != old_path) write_file(1, image);
    if (c.pipe == record_path(1)) std::filesystem::remove(c.pipe);
    std::filesystem::create_directories(c.pipe.parent_path());
    ASSERT_EQ(mkfifo(c.pipe.c_str(), 0600), 0) << c.pipe;
    PlayerRecord live = scramble(1, 16);
    set.loaded[1] = 0;
    LogCapture log;
    auto loaded = std::async(std::launch::async, [this] { platform.load_then_save(1); });
    EXPECT_FALSE(waited_for_writer(loaded, c.pipe)) << c.pipe << ": the load waited for a writer";
    loaded.get();
    EXPECT_EQ(LogCapture::count(log.take(), c.line), 1u) << c.pipe;
    EXPECT_EQ(save_scheduler().load_result, c.result) << c.pipe;
    EXPECT_EQ(set.records[1].bytes, c.result == 0 ? stored.bytes : live.bytes) << c.pipe;
    EXPECT_EQ(set.loaded[1], c.result == 0 ? 1 : 0) << c.pipe;
    EXPECT_EQ(std::filesystem::is_fifo(c.pipe), c.stays) << c.pipe;
  }
}

// A load that did not take the stored record (no device chosen, a damaged
// package, another profile's package, a call that did not start or failed,
// packages that could not be listed) leaves the slot fresh: no later save may
// write that over the record still stored, in the package or the old place,
// until a load takes it or the player starts over.
TEST_F(SaveStorage, ALoadThatLeftTheStoredRecordInPlaceHoldsBackItsSaves) {
  namespace xam = kiln::xam;
  const std::filesystem::path creator =
      record_path(1).parent_path().parent_path() / (std::string(online_constants::kSavedGameFileName) + ".creator");
  struct Case {
    const char* name;
    int32_t result;
    bool old_place;
    std::function<void()> arm;
  };
  const Case cases[] = {
      {"no device chosen", 1, false, [] { xam::DeviceSelectorChoiceForTest(0); }},
      {"package corrupt", record_const::kLoadRejected, false,
       [] { xam::SetXamFault("XamContentCreateEx", {0, online_constants::kErrorFileCorrupt}); }},
      {"another profile's package", 4, false,
       [] { xam::ContentPackageCreateForTest(kXuidBase + 1, 1, online_constants::kSavedGameFileName, "", kXuidBase + 2); }},
      {"open not started", 6, false, [] { xam::SetXamFault("XamContentCreateEx", {87}); }},
      {"open failed", 7, false, [] { xam::SetXamFault("XamContentCreateEx", {0, 1627}); }},
      // Reported as no package, the listed one is still kept as damaged.
      {"open failed for its name", record_const::kLoadRejected, false,
       [] { xam::SetXamFault("XamContentCreateEx", {0, online_constants::kErrorInvalidName}); }},
      {"listing failed", record_const::kLoadRejected, false, [] { xam::SetXamFault("XamEnumerate", {0, 1627}); }},
      {"listing not started, record in the old place", 6, true, [] { xam::SetXamFault("XamEnumerate", {87}); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(dir.path() / "content");
    PlayerRecord stored = scramble(1, 40);
    profile_checksum_store(stored);
    const std::vector<uint8_t> image(stored.bytes.begin(), stored.bytes.end());
    if (c.old_place)
      ASSERT_EQ(xam::content_write(1, kRecordContainerName, std::span<const uint8_t>(image)), 0u) << c.name;
    else
      write_file(1, image);
    selected_device = 0;
    c.arm();
    platform.load_then_save(1);
    EXPECT_EQ(save_scheduler().load_result, c.result) << c.name;
    EXPECT_EQ(set.loaded[1], 0) << c.name;
    xam::AsyncResetForTest();
    xam::ContentDevicesResetForTest();
    std::filesystem::remove(creator);

    // The title goes on and saves (its own start, the autosave after play):
    // the stored record stays.
    LogCapture log;
    scramble(1, 41);
    profile_slot_flush(set, 1);
    EXPECT_EQ(profile_save_busy(), 0) << c.name;
    EXPECT_EQ(LogCapture::count(log.take(), "player record of slot 1 not saved"), 1u) << c.name;
    if (c.old_place) {
      EXPECT_FALSE(std::filesystem::exists(record_path(1))) << c.name;
      std::vector<uint8_t> kept;
      EXPECT_EQ(xam::content_read(1, kRecordContainerName, kept, 2 * kRecordSize), 0u) << c.name;
      EXPECT_EQ(kept, image) << c.name;
      std::filesystem::remove(xam::content_file_path(1, kRecordContainerName));
    } else {
      EXPECT_EQ(file_bytes(1), image) << c.name;
    }

    // The player's choice to start over lets the save through.
    profile_slot_start_over(1);
    PlayerRecord fresh = scramble(1, 42);
    profile_slot_flush(set, 1);
    EXPECT_EQ(save_scheduler().save_result, 0) << c.name;
    profile_checksum_store(fresh);
    EXPECT_EQ(file_bytes(1), std::vector<uint8_t>(fresh.bytes.begin(), fresh.bytes.end())) << c.name;
  }
  // So does a load that takes the stored record.
  xam::SetXamFault("XamContentCreateEx", {87});
  profile_slot_load(1);
  ASSERT_EQ(save_scheduler().load_result, 6);
  profile_slot_load(1);
  ASSERT_EQ(save_scheduler().load_result, 0);
  PlayerRecord next = scramble(1, 43);
  profile_slot_flush(set, 1);
  profile_checksum_store(next);
  EXPECT_EQ(file_bytes(1), std::vector<uint8_t>(next.bytes.begin(), next.bytes.end()));
}

// Starting over from a record the load refused (of the wrong size, damaged,
// unreadable, a folder in its place, in another profile's package) moves it
// out of the package before the fresh record is saved: it is kept, never
// replaced, also when it happens again, and the fresh record loads at the
// next start.
TEST_F(SaveStorage, StartingOverFromARefusedRecordSetsItAsideAndSavesTheFreshOne) {
  PlayerRecord good = scramble(1, 60);
  profile_checksum_store(good);
  const std::vector<uint8_t> image(good.bytes.begin(), good.bytes.end());
  const std::filesystem::path aside = record_path(1).parent_path().parent_path().parent_path() / "set_aside";
  const std::string name = std::string(online_constants::kSavedGameFileName) + ".record.bin";
  const std::string place = "player record " + record_path(1).string();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty with folder: a folder (holding a file) in the record's place
    bool folder = false;
    bool locked = false;
    std::string line = {};  // the load's line, when the platform found the fault
    bool other_creator = false;
    int32_t result = record_const::kLoadRejected;
    int above = 0;  // the bytes as a file this many folders above the record, in that folder's place
    bool mark = false;  // a folder (holding a file) in the place of the package's creator mark
  };
  const std::vector<Case> cases = {
      {"truncated", std::vector<uint8_t>(image.begin(), image.begin() + 1000), false, false,
       place + " holds 1000 bytes, not 46080; it is left as it is"},
      {"zero length", {}, false, false, place + " holds 0 bytes, not 46080; it is left as it is"},
      {"flipped byte", [&] { auto v = image; v[300] ^= 0x40; return v; }()},
      {"folder", {}, true, false, place + " is a folder, not a file; it is left as it is"},
      {"no read permission", image, false, true, place + " cannot be opened"},
      {"another profile's package", image, false, false, "", true, 4},
      {"a file in the package's place", image, false, false,
       "player record of user 1: its package is damaged (error 1392); it is left as it is", false,
       record_const::kLoadRejected, 1},
      {"a file in the place of its type's folder", image, false, false,
       "player record of user 1: its packages cannot be listed (error 1627); it is left as it is", false,
       record_const::kLoadRejected, 2},
      {"a file in the place of the title's folder", image, false, false,
       "player record of user 1: its packages cannot be listed (error 1627); it is left as it is", false,
       record_const::kLoadRejected, 3},
      {"a file in the place of the owner's folder", image, false, false,
       "player record of user 1: its packages cannot be listed (error 1627); it is left as it is", false,
       record_const::kLoadRejected, 4},
      {"a file in the place of content/", image, false, false,
       "player record of user 1: its packages cannot be listed (error 1627); it is left as it is", false,
       record_const::kLoadRejected, 5},
      {"a file in the place of the user data root", image, false, false,
       "player record of user 1: its packages cannot be listed (error 1627); it is left as it is", false,
       record_const::kLoadRejected, 6},
      {"a folder in the place of the package's creator mark", image, false, false,
       "player record of user 1: its package is damaged (error 1392); it is left as it is", false,
       record_const::kLoadRejected, 0, true},
  };
  std::vector<std::filesystem::path> kept_before;
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    if (c.folder) {
      std::filesystem::remove(record_path(1));
      std::filesystem::create_directories(record_path(1));
      std::ofstream(record_path(1) / "inside") << "x";
    } else if (c.above > 0) {
      std::filesystem::path at = record_path(1);
      for (int i = 0; i < c.above; ++i) at = at.parent_path();
      std::filesystem::remove_all(at);
      std::ofstream(at, std::ios::binary).write(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size());
    } else {
      write_file(1, c.bytes);
    }
    const std::filesystem::path mark = record_path(1).parent_path().string() + ".creator";
    if (c.mark) {
      std::filesystem::remove(mark);
      std::filesystem::create_directories(mark);
      std::ofstream(mark / "inside") << "x";
    }
    if (c.locked) std::filesystem::permissions(record_path(1), std::filesystem::perms::none);
    if (c.other_creator)
      kiln::xam::ContentPackageCreateForTest(kXuidBase + 1, 1, online_constants::kSavedGameFileName, "", kXuidBase + 2);
    LogCapture log;
    {
      std::optional<NoReadOverride> no_override;
      if (c.locked) no_override.emplace();
      platform.load_then_save(1);
    }
    if (c.locked) std::filesystem::permissions(record_path(1), std::filesystem::perms::owner_all);
    std::string lines = log.take();
    ASSERT_EQ(save_scheduler().load_result, c.result) << c.name << ":\n" << lines;
    if (!c.line.empty()) {
      EXPECT_EQ(LogCapture::count(lines, c.line), 1u) << c.name << ":\n" << lines;
    }
    EXPECT_EQ(std::filesystem::is_directory(record_path(1)), c.folder) << c.name;

    profile_slot_start_over(1);
    PlayerRecord fresh = scramble(1, 61 + uint32_t(n));
    profile_slot_flush(set, 1);
    lines = log.take();
    ASSERT_EQ(save_scheduler().save_result, 0) << c.name << ":\n" << lines;
    profile_checksum_store(fresh);
    EXPECT_EQ(file_bytes(1), std::vector<uint8_t>(fresh.bytes.begin(), fresh.bytes.end())) << c.name;
    // The whole file set aside, under the name of the folder it stood for.
    std::filesystem::path above = record_path(1);
    for (int i = 0; i < c.above; ++i) above = above.parent_path();
    const std::filesystem::path kept = c.mark      ? aside / mark.filename()
                                       : c.above > 0 ? aside / above.filename()
                                                     : aside / (n == 0 ? name : name + "." + std::to_string(n + 1));
    // A file in the place of the title's folder or one above held nothing set aside before.
    if (c.above >= 3) kept_before.clear();
    const std::string kept_line = c.above > 0 || c.mark
                                      ? "player record package of user 1, which could not be used, is kept as "
                                      : place + ", which could not be used, is kept as ";
    EXPECT_EQ(LogCapture::count(lines, kept_line + kept.string()), 1u) << c.name << ":\n" << lines;
    if (c.folder || c.mark) {
      EXPECT_TRUE(std::filesystem::exists(kept / "inside")) << c.name;
    } else {
      std::ifstream f(kept, std::ios::binary);
      EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {}), c.bytes) << c.name;
    }
    for (const auto& earlier : kept_before) EXPECT_TRUE(std::filesystem::exists(earlier)) << c.name;
    kept_before.push_back(kept);

    // Saved once, the record is the player's: the next save sets nothing aside.
    scramble(1, 70);
    profile_slot_flush(set, 1);
    EXPECT_EQ(LogCapture::count(log.take(), "kept as"), 0u) << c.name;
    PlayerRecord next = set.records[1];
    scramble(1, 71);
    profile_slot_load(1);
    EXPECT_EQ(save_scheduler().load_result, 0) << c.name;
    EXPECT_EQ(set.records[1].bytes, next.bytes) << c.name;
  }
  // The package itself holds no more than the record.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(record_path(1).parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A local player who joins has a record slot no load ever read: the title's
// saves of it (the profile entry screen, a notice, after game over) must not
// write that fresh record over the one stored in the player's package.
// At the game's start no slot is held: a dirty slot that no load tried (a
// joined player's, say) saves when flushed; only a stored record that a load
// found unusable is kept from being written over.
TEST_F(SaveStorage, ASlotNoLoadTriedSavesWhenFlushed) {
  save_scheduler().reset_state();  // the game starts
  EXPECT_EQ(save_scheduler().held_mask, 0u);
  PlayerRecord record = scramble(1, 50);
  LogCapture log;
  profile_slot_flush(set, 1);
  EXPECT_EQ(profile_save_busy(), 0);
  EXPECT_EQ(save_scheduler().save_result, 0);
  EXPECT_EQ(LogCapture::count(log.take(), "not saved"), 0u);
  profile_checksum_store(record);
  EXPECT_EQ(file_bytes(1), std::vector<uint8_t>(record.bytes.begin(), record.bytes.end()));
}

// Starting over from another profile's package makes it the player's: the
// record saved then loads, and the error does not come back. A save that
// failed leaves the package as it was, creator included.
TEST_F(SaveStorage, StartingOverFromAnotherProfilesPackageMakesItThePlayers) {
  namespace xam = kiln::xam;
  PlayerRecord stored = scramble(1, 46);
  profile_checksum_store(stored);
  write_file(1, std::vector<uint8_t>(stored.bytes.begin(), stored.bytes.end()));
  xam::ContentPackageCreateForTest(kXuidBase + 1, 1, online_constants::kSavedGameFileName, "", kXuidBase + 2);
  platform.load_then_save(1);
  ASSERT_EQ(save_scheduler().load_result, 4);
  profile_slot_start_over(1);

  kiln::kernel::SetFileIoFailure(true);
  scramble(1, 47);
  profile_slot_flush(set, 1);
  EXPECT_NE(save_scheduler().save_result, 0);
  kiln::kernel::SetFileIoFailure(false);
  profile_slot_load(1);
  EXPECT_EQ(save_scheduler().load_result, 4);

  profile_slot_start_over(1);
  PlayerRecord fresh = scramble(1, 48);
  profile_checksum_store(fresh);
  profile_slot_flush(set, 1);
  ASSERT_EQ(save_scheduler().save_result, 0);
  scramble(1, 49);
  profile_slot_load(1);
  EXPECT_EQ(save_scheduler().load_result, 0);
  EXPECT_EQ(set.records[1].bytes, fresh.bytes);
}

// A folder listed before the package (a copy kept aside, say) holds no
// record: the package's record still loads and nothing is saved over it.
TEST_F(SaveStorage, AFolderBesideThePackageDoesNotHideItsRecord) {
  PlayerRecord stored = scramble(1, 44);
  profile_checksum_store(stored);
  const std::vector<uint8_t> image(stored.bytes.begin(), stored.bytes.end());
  write_file(1, image);
  std::filesystem::create_directories(record_path(1).parent_path().parent_path() / "backup");
  scramble(1, 45);
  platform.load_then_save(1);
  EXPECT_EQ(save_scheduler().load_result, 0);
  EXPECT_EQ(set.records[1].bytes, stored.bytes);
  EXPECT_EQ(file_bytes(1), image);
}

TEST_F(SaveStorage, SaveStoppedMidwayLeavesThePreviousSaveLoadable) {
  PlayerRecord first = scramble(0, 1);
  profile_slot_flush(set, 0);
  ASSERT_EQ(save_scheduler().save_result, 0);
  profile_checksum_store(first);
  for (size_t cut : {size_t(0), size_t(1), size_t(4), size_t(23040), kRecordSize - 1, kRecordSize}) {
    scramble(0, 1000 + uint32_t(cut));
    kiln::xam::content_set_write_cut_for_test(cut);
    profile_slot_flush(set, 0);
    EXPECT_NE(save_scheduler().save_result, 0) << cut;
    kiln::xam::content_set_write_cut_for_test(std::nullopt);
    profile_slot_load(0);
    EXPECT_EQ(save_scheduler().load_result, 0) << cut;
    EXPECT_EQ(set.records[0].bytes, first.bytes) << cut;
  }
}

TEST_F(SaveStorage, NextStartRemovesTheUnfinishedFileOfAKilledSave) {
  PlayerRecord first = scramble(0, 1);
  profile_slot_flush(set, 0);
  ASSERT_EQ(save_scheduler().save_result, 0);
  profile_checksum_store(first);
  const std::vector<uint8_t> saved = file_bytes(0);
  scramble(0, 2);
  kiln::xam::content_set_write_cut_for_test(size_t(5000));
  profile_slot_flush(set, 0);
  kiln::xam::content_set_write_cut_for_test(std::nullopt);
  const auto record = record_path(0);
  auto unfinished = record;
  unfinished += ".new";
  ASSERT_TRUE(std::filesystem::exists(unfinished));
  // Files that are no unfinished container writes stay where they are.
  const auto folder = record.parent_path();
  std::filesystem::create_directories(folder / "kept.new");
  std::ofstream(folder / "other_file") << "x";
  std::ofstream(folder / "bad name!.new") << "x";

  LogCapture log;
  kiln::xam::content_set_user_data_root(dir.path());  // the next start
  // One line says what became of the save that was cut short.
  const std::string lines = log.take();
  EXPECT_EQ(LogCapture::count(lines, "was cut short"), 1u) << lines;
  const std::string line = unfinished.string() + " was cut short when the program stopped; it is removed";
  EXPECT_EQ(LogCapture::count(lines, line), 1u) << lines;
  EXPECT_FALSE(std::filesystem::exists(unfinished));
  EXPECT_EQ(file_bytes(0), saved);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "kept.new"));
  EXPECT_TRUE(std::filesystem::exists(folder / "other_file"));
  EXPECT_TRUE(std::filesystem::exists(folder / "bad name!.new"));
  profile_slot_load(0);
  EXPECT_EQ(save_scheduler().load_result, 0);
  EXPECT_EQ(set.records[0].bytes, first.bytes);
}

// A folder where a save writes its unfinished file (the
// record's or the creator mark's): the save writes beside it, so it does not
// fail every save, and a kill's leftover there is still removed at the next start.
TEST_F(SaveStorage, AFolderWhereASaveWritesItsUnfinishedFileFailsNoSave) {
  const std::filesystem::path package = record_path(0).parent_path();
  const std::filesystem::path places[] = {
      record_path(0).string() + ".new",
      package.string() + ".creator.new",
  };
  uint32_t seed = 80;
  for (const auto& place : places) {
    std::filesystem::create_directories(place / "inside");
    for (int round = 0; round < 2; ++round) {
      PlayerRecord saved = scramble(0, ++seed);
      profile_checksum_store(saved);
      LogCapture log;
      profile_slot_flush(set, 0);
      ASSERT_EQ(save_scheduler().save_result, 0) << place << ":\n" << log.take();
      scramble(0, ++seed);
      platform.load_then_save(0);
      EXPECT_EQ(save_scheduler().load_result, 0) << place;
      EXPECT_EQ(set.records[0].bytes, saved.bytes) << place;
      EXPECT_TRUE(std::filesystem::exists(place / "inside")) << place;
    }
  }
  // The save cut short beside a folder leaves its file there for the next start.
  scramble(0, ++seed);
  kiln::xam::content_set_write_cut_for_test(size_t(5000));
  profile_slot_flush(set, 0);
  kiln::xam::content_set_write_cut_for_test(std::nullopt);
  const std::filesystem::path beside = record_path(0).string() + ".1.new";
  ASSERT_TRUE(std::filesystem::is_regular_file(beside));
  kiln::xam::content_set_user_data_root(dir.path());
  EXPECT_FALSE(std::filesystem::exists(beside));
}

TEST_F(SaveStorage, SaveAskedForWhileBusyIsWrittenLater) {
  platform.set_mode(ContentSavePlatform::Mode::NextPoll);
  PlayerRecord a = scramble(0, 11);
  PlayerRecord b = scramble(2, 12);
  set.pending_mask = 0b101;
  profile_slot_flush(set, 0);
  profile_slot_flush(set, 2);  // busy: deferred, its pending bit stays
  EXPECT_EQ(set.pending_mask, 0b100u);
  EXPECT_TRUE(save_scheduler().save_deferred());
  EXPECT_EQ(profile_save_busy(), 1);

  save_scheduler_step(set);  // slot 0 completes, slot 2 starts
  EXPECT_EQ(set.pending_mask, 0u);
  save_scheduler_step(set);  // slot 2 completes
  EXPECT_EQ(profile_save_busy(), 0);
  profile_checksum_store(a);
  profile_checksum_store(b);
  EXPECT_EQ(file_bytes(0), std::vector<uint8_t>(a.bytes.begin(), a.bytes.end()));
  EXPECT_EQ(file_bytes(2), std::vector<uint8_t>(b.bytes.begin(), b.bytes.end()));
  // One notice for both saves, closed once at the end.
  EXPECT_EQ(notices.created.size(), 1u);
  EXPECT_EQ(notices.closed, 1);
}

// The title's end (its main returning, a closed window among the ways)
// writes the save that runs and the one deferred behind it.
TEST_F(SaveStorage, TheEndOfTheTitleWritesASaveDeferredBehindTheRunningOne) {
  platform.set_mode(ContentSavePlatform::Mode::NextPoll);
  PlayerRecord a = scramble(0, 21);
  PlayerRecord b = scramble(2, 22);
  profile_slot_flush(set, 0);
  profile_slot_flush(set, 2);  // busy: deferred
  ASSERT_TRUE(save_scheduler().save_deferred());
  save_requests_finish(&set);
  EXPECT_EQ(profile_save_busy(), 0);
  EXPECT_FALSE(save_scheduler().save_deferred());
  profile_checksum_store(a);
  profile_checksum_store(b);
  EXPECT_EQ(file_bytes(0), std::vector<uint8_t>(a.bytes.begin(), a.bytes.end()));
  EXPECT_EQ(file_bytes(2), std::vector<uint8_t>(b.bytes.begin(), b.bytes.end()));
}

// The start-up resets the slots while its first save may still wait for the
// device: the file gets the record the save was asked for, never the reset.
TEST_F(SaveStorage, ARecordResetWhileItsSaveWaitsIsStillTheOneSaved) {
  platform.set_mode(ContentSavePlatform::Mode::NextPoll);
  PlayerRecord a = scramble(0, 31);
  profile_slot_flush(set, 0);
  profile_slot_reset(set, 0);
  save_scheduler_step(set);
  ASSERT_EQ(profile_save_busy(), 0);
  EXPECT_EQ(save_scheduler().save_result, 0);
  profile_checksum_store(a);
  EXPECT_EQ(file_bytes(0), std::vector<uint8_t>(a.bytes.begin(), a.bytes.end()));
}

TEST_F(SaveStorage, DeferredSlotThatIsNoLongerDirtyClosesTheNotice) {
  platform.set_mode(ContentSavePlatform::Mode::NextPoll);
  scramble(0, 5);
  profile_slot_flush(set, 0);
  profile_slot_flush(set, 0);
  set.dirty[0] = 0;
  save_scheduler_step(set);
  EXPECT_EQ(profile_save_busy(), 0);
  EXPECT_EQ(notices.closed, 1);
  EXPECT_FALSE(save_scheduler().save_deferred());
}

TEST_F(SaveStorage, LoadWaitsForARunningSaveWithoutHanging) {
  platform.set_mode(ContentSavePlatform::Mode::NextPoll);
  PlayerRecord a = scramble(3, 21);
  profile_slot_flush(set, 3);
  profile_slot_load(3);  // delivers the save's completion itself, then loads
  save_scheduler_step(set);
  EXPECT_EQ(save_scheduler().load_result, 0);
  profile_checksum_store(a);
  EXPECT_EQ(set.records[3].bytes, a.bytes);
}

// The start-up's load, then save, neither waits for a busy scheduler nor
// drops its save: the first poll that finds the scheduler idle runs both.
TEST_F(SaveStorage, AStartUpTransferThatFindsTheSchedulerBusyRunsOnceItIsIdle) {
  PlayerRecord old = scramble(1, 41);
  profile_checksum_store(old);
  ASSERT_EQ(kiln::xam::content_write(1, kRecordContainerName, std::span<const uint8_t>(old.bytes)), 0u);
  scramble(1, 42);
  set.loaded[1] = 0;
  ASSERT_EQ(profile_save_claim(7), 1);  // held by another operation
  platform.load_then_save(1);
  EXPECT_NE(save_scheduler().load_result, record_const::kSchedulerBusy);
  platform.poll();
  EXPECT_EQ(set.loaded[1], 0);
  save_scheduler().ready = 1;  // that operation ends
  platform.poll();
  EXPECT_EQ(save_scheduler().load_result, 0);
  EXPECT_EQ(set.loaded[1], 1);
  EXPECT_EQ(set.records[1].bytes, old.bytes);
  EXPECT_EQ(file_bytes(1), std::vector<uint8_t>(old.bytes.begin(), old.bytes.end()));
}

TEST_F(SaveStorage, RefusedTransfersStillComplete) {
  platform.set_request_gate(true);
  PlayerRecord live = scramble(1, 8);
  profile_slot_flush(set, 1);
  EXPECT_EQ(save_scheduler().save_result, record_const::kTransferRefused);
  EXPECT_EQ(profile_save_busy(), 0);
  EXPECT_EQ(notices.closed, 1);
  profile_slot_load(1);
  EXPECT_NE(save_scheduler().load_result, 0);
  EXPECT_EQ(profile_save_busy(), 0);
  // Without a platform at all, every start completes with a refusal too (on
  // another slot: the refused load holds back the saves of slot 1).
  save_scheduler().platform = nullptr;
  set.dirty[2] = 1;
  profile_slot_flush(set, 2);
  EXPECT_EQ(profile_last_save_failed(), 1);
  EXPECT_EQ(profile_save_busy(), 0);
  EXPECT_EQ(notices.closed, 3);
  (void)live;
}

TEST_F(SaveStorage, NoticeThatCannotBeBuiltLeavesTheTransferRunning) {
  notices.fail = true;
  scramble(0, 2);
  profile_slot_flush(set, 0);
  EXPECT_EQ(save_scheduler().save_result, 0);
  EXPECT_EQ(notices.shown, 0);
  EXPECT_EQ(save_scheduler().notice, nullptr);
}

TEST_F(SaveStorage, CleanSlotIsNotSavedAndKeepsItsPendingBit) {
  set.dirty[0] = 0;
  set.pending_mask = 1;
  profile_flush_pending(set);
  profile_slot_flush(set, 0);
  EXPECT_EQ(set.pending_mask, 1u);
  EXPECT_TRUE(file_bytes(0).empty());
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// The reset image with a fixed stamp; the saved file is that image with its
// checksum word refreshed.
TEST_F(SaveStorage, TheSavedFileIsTheRecordWithItsChecksumRefreshed) {
  PlayerRecordSet fresh;
  profile_slot_reset(fresh, 0);
  set.records[0] = fresh.records[0];
  set.records[0].set_u32(rec::checksum, 0);
  set.dirty[0] = 1;
  profile_slot_flush(set, 0);
  ASSERT_EQ(save_scheduler().save_result, 0);
  PlayerRecord expected = fresh.records[0];
  profile_checksum_store(expected);
  EXPECT_EQ(file_bytes(0), std::vector<uint8_t>(expected.bytes.begin(), expected.bytes.end()));
  EXPECT_EQ(selected_device, kiln::xam::kContentDevice);  // chosen in the selector on the way
}

TEST_F(SaveStorage, EveryFailedSaveReportsOneFailureAndKeepsThePreviousRecord) {
  PlayerRecord first = scramble(0, 1);
  profile_slot_flush(set, 0);
  ASSERT_EQ(save_scheduler().save_result, 0);
  const std::vector<uint8_t> saved = file_bytes(0);
  struct Case {
    const char* name;
    int32_t code;
    std::function<void()> arm;
    std::string cause = {};  // what the line names as the host's reason
  };
  auto unfinished = record_path(0);
  unfinished += ".new";
  const std::vector<Case> cases = {
      // First: a later case leaves a new file for the next open of the package to drop.
      {"disk full", 4, [&] { std::filesystem::create_symlink("/dev/full", unfinished); },
       unfinished.string() + ": " + std::strerror(ENOSPC)},
      {"selection cancelled", 2,
       [] {
         selected_device = 0;
         kiln::xam::DeviceSelectorChoiceForTest(0);
       }},
      {"create refused", 4, [] { kiln::xam::SetXamFault("XamContentCreateEx", {87}); }},
      {"create failed", 4, [] { kiln::xam::SetXamFault("XamContentCreateEx", {0, 0x80070005}); }},
      {"create failed, positive error", 4, [] { kiln::xam::SetXamFault("XamContentCreateEx", {0, 1627}); }},
      {"no file", 4, [] { kiln::kernel::SetFileCreateFailure(true); }},
      {"write failed", 4, [] { kiln::kernel::SetFileIoFailure(true); }},
      {"close failed", 4, [] { kiln::xam::SetXamFault("XamContentClose", {0, 0x80070570}); }},
      {"device removed", 4, [] { kiln::xam::ContentDeviceRemoveForTest(kiln::xam::kContentDevice); }},
  };
  for (const Case& c : cases) {
    scramble(0, 77);
    c.arm();
    const int closed = notices.closed;
    LogCapture log;
    profile_slot_flush(set, 0);
    const std::string lines = log.take();
    EXPECT_EQ(LogCapture::count(lines, "player record save failed: result " + std::to_string(c.code)), 1u) << lines;
    if (!c.cause.empty()) {
      EXPECT_EQ(LogCapture::count(lines, " (" + c.cause + "); "), 1u) << lines;
    }
    EXPECT_EQ(save_scheduler().save_result, c.code) << c.name;
    EXPECT_EQ(profile_save_busy(), 0) << c.name;
    EXPECT_EQ(notices.closed, closed + 1) << c.name;
    EXPECT_TRUE(request_queue_idle(&storage_request_queue)) << c.name;
    EXPECT_EQ(file_bytes(0), saved) << c.name;
    // Everything back for the next case.
    kiln::kernel::SetFileCreateFailure(false);
    kiln::kernel::SetFileIoFailure(false);
    kiln::xam::ContentDevicesResetForTest();
    kiln::xam::AsyncResetForTest();
    if (selected_device == 0) selected_device = kiln::xam::kContentDevice;
  }
  profile_slot_load(0);
  EXPECT_EQ(save_scheduler().load_result, 0);
  profile_checksum_store(first);
  EXPECT_EQ(set.records[0].bytes, first.bytes);
}

TEST_F(SaveStorage, ARecordSavedInTheOldPlaceLoadsUntilThePackageExists) {
  PlayerRecord old = scramble(1, 5);
  profile_checksum_store(old);
  ASSERT_EQ(kiln::xam::content_write(1, kRecordContainerName, std::span<const uint8_t>(old.bytes)), 0u);
  scramble(1, 6);
  profile_slot_load(1);
  EXPECT_EQ(save_scheduler().load_result, 0);
  EXPECT_EQ(set.records[1].bytes, old.bytes);
  // Once saved, the package wins.
  PlayerRecord next = scramble(1, 7);
  profile_slot_flush(set, 1);
  profile_checksum_store(next);
  scramble(1, 8);
  profile_slot_load(1);
  EXPECT_EQ(set.records[1].bytes, next.bytes);
}

}  // namespace
}  // namespace vantor
