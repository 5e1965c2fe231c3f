// Content packages on the stand-in's storage in a folder of the test's own:
// the saved record's load with each of its result codes (a valid record,
// one a byte short, one a byte long, another profile's package, none, no
// device, a call that does not start, a failure the platform reports), the
// mount of marketplace packages as search roots (one already mounted, the
// roots full, a damaged package) and the close of everything mounted.
#include <algorithm>
#include <fstream>

#include "data/records/player_record.h"
#include "kiln/kernel/kernel_files.h"
#include "data/records/profile_store.h"
#include "platform/system/file_layer.h"
#include "platform/system/service_registry.h"
#include "../platform_fixture.h"
#include "support/temp_dir.h"

namespace vantor {
namespace {

constexpr uint64_t kSelf = 0xE0000000000000A1ull;
constexpr uint64_t kOther = 0xE0000000000000B2ull;

void write_file(const std::filesystem::path& path, size_t size, uint8_t fill) {
  std::ofstream out(path, std::ios::binary);
  const std::string bytes(size, char(fill));
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

class ContentPackages : public test::PlatformTest {
 protected:
  ContentPackages() {
    xam::content_set_user_data_root(user_.path());
    xam::UserSet(0, kSelf, "Self", 1);
    user_records[0].slot = 0;
    if (!service_registry) {
      service_registry_create();
      made_registry_ = true;
    }
    set_ = std::make_unique<PlayerRecordSet>();
    profile_store_register(set_.get());
  }
  ~ContentPackages() override {
    profile_store_register(nullptr);
    while (search_root_count() > roots_before_) search_root_remove(search_root_get(search_root_count() - 1));
    if (made_registry_) {
      delete service_registry;
      service_registry = nullptr;
    }
    xam::content_set_user_data_root({});
  }

  // A saved-game package of the owner with a record file of that size.
  std::filesystem::path saved_game(uint64_t owner, size_t size, std::optional<uint64_t> creator = std::nullopt) {
    const auto folder = xam::ContentPackageCreateForTest(owner, xam::kContentTypeSavedGame, "record", "Save", creator);
    if (size > 0) write_file(folder / "record.bin", size, 0x5A);
    return folder;
  }
  std::vector<uint32_t> load() {
    test::Listener listener;
    storage_request_enqueue(new PlayerRecordLoadRequest(0, &listener));
    for (int i = 0; i < 10; ++i) pump();
    EXPECT_TRUE(request_queue_idle(&storage_request_queue));
    return listener.content_codes;
  }
  void mount(uint8_t* done) {
    storage_request_enqueue(new ContentMountRequest(0, done));
    for (int i = 0; i < 40 && !request_queue_idle(&storage_request_queue); ++i) pump();
  }

  test::TempDir user_;
  std::unique_ptr<PlayerRecordSet> set_;
  bool made_registry_ = false;
  const int32_t roots_before_ = search_root_count();
};

TEST_F(ContentPackages, TheLoadReportsEachResultCodeOnce) {
  EXPECT_EQ(load(), std::vector<uint32_t>{1});  // no device chosen
  selected_device = xam::kContentDevice;
  EXPECT_EQ(load(), std::vector<uint32_t>{2});  // no package
  saved_game(kSelf, 0);
  EXPECT_EQ(load(), std::vector<uint32_t>{2});  // no record file in it
  saved_game(kSelf, kRecordSize - 1);
  EXPECT_EQ(load(), std::vector<uint32_t>{3});
  saved_game(kSelf, kRecordSize + 1);
  EXPECT_EQ(load(), std::vector<uint32_t>{3});
  EXPECT_EQ(set_->records[0].bytes[0], 0);  // kept what it held
  saved_game(kSelf, kRecordSize, kOther);
  EXPECT_EQ(load(), std::vector<uint32_t>{4});
  saved_game(kSelf, kRecordSize, kSelf);
  EXPECT_EQ(load(), std::vector<uint32_t>{0});
  EXPECT_EQ(set_->records[0].bytes[0], 0x5A);
  EXPECT_EQ(set_->records[0].bytes[kRecordSize - 1], 0x5A);
  EXPECT_FALSE(kiln::kernel::DeviceRootMapped(online_constants::kSavedGameRoot));  // closed again

  xam::SetXamFault("XamEnumerate", {87});
  EXPECT_EQ(load(), std::vector<uint32_t>{6});
  xam::SetXamFault("XamContentCreateEx", {87});
  EXPECT_EQ(load(), std::vector<uint32_t>{6});
  // Failures the open reports map to their codes and are kept per user:
  // 5 gives 4, 123 gives 2, 1392 gives 3, any other 7.
  const std::pair<uint32_t, uint32_t> failures[] = {{5, 4}, {123, 2}, {1392, 3}, {87, 7}, {1627, 7}};
  for (auto [error, code] : failures) {
    xam::SetXamFault("XamContentCreateEx", {0, error});
    EXPECT_EQ(load(), std::vector<uint32_t>{code}) << error;
    EXPECT_EQ(content_last_error[0], error);
  }
  kiln::kernel::SetFileIoFailure(true);
  EXPECT_EQ(load(), std::vector<uint32_t>{3});
  kiln::kernel::SetFileIoFailure(false);
}

TEST_F(ContentPackages, ALoadForAPositionNoRecordHasWritesNothing) {
  selected_device = xam::kContentDevice;
  saved_game(kSelf, kRecordSize);
  user_records[0].slot = 2;  // no record at position 0
  EXPECT_EQ(load(), std::vector<uint32_t>{3});
  for (const PlayerRecord& r : set_->records)
    EXPECT_EQ(std::count(r.bytes.begin(), r.bytes.end(), 0), std::ptrdiff_t(kRecordSize));
}

TEST_F(ContentPackages, MountSkipsWhatIsMountedAndCloseAllReleasesEverything) {
  for (const char* name : {"pack_a", "pack_b", "pack_c"})
    xam::ContentPackageCreateForTest(0, xam::kContentTypeMarketplace, name, name);
  MountedPackage already;
  std::snprintf(already.file_name, sizeof already.file_name, "pack_a");
  std::snprintf(already.root_name, sizeof already.root_name, "dlc1");
  known_packages.push_back(already);
  kiln::kernel::MapDeviceRoot("dlc1", user_.path());
  uint8_t done = 0;
  mount(&done);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(mounted_package_count(), 3);
  EXPECT_STREQ(mounted_package_at(1)->file_name, "pack_b");
  // The root of its index is held by a mounted package: the next free one.
  EXPECT_STREQ(mounted_package_at(1)->root_name, "dlc2");
  EXPECT_STREQ(mounted_package_at(2)->root_name, "dlc3");
  EXPECT_TRUE(known_package_find("pack_c"));
  EXPECT_FALSE(known_package_find("pack"));
  EXPECT_EQ(search_root_count(), roots_before_ + 2);
  EXPECT_TRUE(kiln::kernel::DeviceRootMapped("dlc3"));

  // A file of a mounted package opens through the search roots.
  write_file(kiln::kernel::ResolveDevicePath("dlc3:\\extra.bin"), 3, 1);
  file_set_subdir_a(0);
  file_set_subdir_b(1);
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(file_load_whole("extra.bin", &bytes));
  EXPECT_EQ(bytes.size(), 3u);

  search_root_add("dlc1:\\");  // the first package's root, as its mount had added it
  storage_request_enqueue(new ContentCloseAllRequest);
  for (int i = 0; i < 20 && !request_queue_idle(&storage_request_queue); ++i) pump();
  EXPECT_EQ(mounted_package_count(), 0);
  EXPECT_EQ(search_root_count(), roots_before_);
  EXPECT_FALSE(kiln::kernel::DeviceRootMapped("dlc3"));

  // Nothing mounted: the close ends at once.
  ContentCloseAllRequest empty;
  EXPECT_FALSE(empty.advance());
}

TEST_F(ContentPackages, AMountStopsBeforeTheSearchRootsOverflow) {
  for (int i = 0; i < 10; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "pack_%d", i);
    xam::ContentPackageCreateForTest(0, xam::kContentTypeMarketplace, name, name);
  }
  search_root_add("held_a:\\");
  search_root_add("held_b:\\");
  const int32_t free_roots = 10 - search_root_count();
  uint8_t done = 0;
  mount(&done);
  EXPECT_EQ(search_root_count(), 10);
  EXPECT_EQ(mounted_package_count(), free_roots);
  EXPECT_EQ(done, 0);  // not every package could be handled
}

TEST_F(ContentPackages, ADamagedPackageShowsItsDialogAndOtherFailuresSetTheDoneByte) {
  xam::ContentPackageCreateForTest(0, xam::kContentTypeMarketplace, "pack_x", "Extra Levels");
  xam::SetXamFault("XamContentCreateEx", {0, online_constants::kErrorPackageCorrupt});
  uint8_t done = 0;
  mount(&done);
  EXPECT_EQ(dialogs.opened, std::vector<std::string>{"content error: Broken: Extra Levels"});
  EXPECT_EQ(done, 0);
  xam::SetXamFault("XamContentCreateEx", {0, 87});
  mount(&done);
  EXPECT_EQ(done, 1);
  done = 0;
  xam::SetXamFault("XamEnumerate", {0, online_constants::kErrorNoMoreFiles});
  mount(&done);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(mounted_package_count(), 0);
}

TEST(MessageFormat, OnlyTheFirstTextMarkIsReplacedAndNothingRunsPastTheBuffer) {
  struct Case {
    const char* format;
    const char* text;
    size_t size;
    const char* want;
  } cases[] = {
      {"Broken: %s", "Pack", 64, "Broken: Pack"},
      {"%s and %s", "A", 64, "A and %s"},
      {"100%% %d %x %n", "A", 64, "100% %d %x %n"},
      {"%s", "ABCDEFGH", 5, "ABCD"},
      {"", "A", 4, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    message_format_text(out, c.size, c.format, c.text);
    EXPECT_STREQ(out, c.want) << c.format;
  }
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(KnownPackages, ForgettingADeviceDropsItsEntriesAndKeepsTheOrderOfTheRest) {
  known_packages.clear();
  const std::pair<const char*, uint32_t> entries[] = {{"a", 1}, {"b", 2}, {"c", 2}, {"d", 1}, {"e", 2}};
  for (auto [name, device] : entries) {
    MountedPackage p;
    std::snprintf(p.file_name, sizeof p.file_name, "%s", name);
    p.content.device_id = device;
    known_packages.push_back(p);
  }
  known_packages_forget_device(2);
  ASSERT_EQ(mounted_package_count(), 2);
  EXPECT_STREQ(mounted_package_at(0)->file_name, "a");
  EXPECT_STREQ(mounted_package_at(1)->file_name, "d");
  known_packages_forget_device(1);
  EXPECT_EQ(mounted_package_count(), 0);
  EXPECT_FALSE(known_package_find("a"));
}

}  // namespace
}  // namespace vantor
