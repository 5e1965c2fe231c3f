// The system-service stand-ins the platform services call: the overlapped
// model (997, completion after the configured pumps, waiting, cancelling,
// faults), users and notifications, the sign-in screen's script, content
// packages mapped as roots with their files, devices, enumerators, session
// messages and controller output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <iterator>
#include <string>

#include "kiln/kernel/kernel_files.h"
#include "kiln/kernel/kernel_objects.h"
#include "kiln/kernel/xnet.h"
#include "kiln/xam/content.h"
#include "kiln/xam/xam_async.h"
#include "kiln/xam/xam_enum.h"
#include "kiln/xam/xam_input.h"
#include "kiln/xam/xam_session.h"
#include "kiln/xam/xam_users.h"
#include "support/log_capture.h"
#include "support/pipe_wait.h"
#include "support/temp_dir.h"

namespace kiln::xam {
namespace {

class XamPlatform : public ::testing::Test {
 protected:
  XamPlatform() {
    AsyncResetForTest();
    UsersResetForTest(false);
    ContentDevicesResetForTest();
  }
  ~XamPlatform() override {
    AsyncResetForTest();
    UsersResetForTest(true);
    content_set_user_data_root({});
  }
};

TEST_F(XamPlatform, OverlappedCallsCompleteAfterTheirPumps) {
  AsyncSetPumpsToComplete(3);
  XOVERLAPPED ov;
  EXPECT_EQ(AsyncBegin("call", &ov, [] { return AsyncResult{0, 7}; }), kErrorIoPending);
  EXPECT_EQ(ov.status, kErrorIoPending);
  PumpAsync();
  PumpAsync();
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, false), kErrorIoPending);
  PumpAsync();
  uint32_t length = 0;
  EXPECT_EQ(XGetOverlappedResult(&ov, &length, false), 0u);
  EXPECT_EQ(length, 7u);

  // Waiting completes at once; a cancel completes with 1223 unrun.
  AsyncBegin("call", &ov, [] { return AsyncResult{5, 0}; });
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), 5u);
  EXPECT_EQ(XGetOverlappedExtendedError(&ov), 5u);
  bool ran = false;
  AsyncBegin("call", &ov, [&] {
    ran = true;
    return AsyncResult{};
  });
  XMsgCancelIORequest(&ov, false);
  EXPECT_EQ(ov.status, kErrorCancelled);
  EXPECT_FALSE(ran);
  EXPECT_EQ(AsyncPendingCount(), 0u);

  // Faults: an answer at once, or a completion with an error.
  SetXamFault("call", {1627});
  EXPECT_EQ(AsyncBegin("call", &ov, [] { return AsyncResult{}; }), 1627u);
  SetXamFault("call", {0, 0x80070570, 2});
  for (int i = 0; i < 2; ++i) {
    AsyncBegin("call", &ov, [] { return AsyncResult{}; });
    EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), 0x80070570u);
  }
  AsyncBegin("call", &ov, [] { return AsyncResult{}; });
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), 0u);  // spent
}

TEST_F(XamPlatform, UsersAndTheirNames) {
  uint64_t xuid = 1;
  EXPECT_EQ(XamUserGetXUID(0, 7, &xuid), kErrorNoSuchUser);
  EXPECT_EQ(xuid, 0u);
  EXPECT_EQ(XamUserGetXUID(4, 7, &xuid), kErrorInvalidParameter);
  UserSet(1, 0x42, "ABCDEFGHIJKLMNOPQRS", kSignedInOnline);
  EXPECT_EQ(XamUserGetXUID(1, 7, &xuid), 0u);
  EXPECT_EQ(xuid, 0x42u);
  EXPECT_EQ(XamUserGetSigninState(1), kSignedInOnline);
  char name[16];
  EXPECT_EQ(XamUserGetName(1, name, sizeof name), 0u);
  EXPECT_STREQ(name, "ABCDEFGHIJKLMNO");
  uint32_t held = 0;
  EXPECT_EQ(XamUserCheckPrivilege(1, 254, &held), 0u);
  EXPECT_EQ(held, 1u);
  UserSignOut(1);
  EXPECT_EQ(XamUserGetName(1, name, sizeof name), kErrorNoSuchUser);
}

// Two title processes on net instances 0 and 1 sign in the one stand-in
// profile; each shows a name of its own, a named user keeps the name given.
TEST_F(XamPlatform, TheStandInProfileIsNamedForItsNetInstance) {
  struct Case {
    uint32_t instance;
    const char* name;
  };
  for (const Case& c : {Case{0, "Vantor"}, Case{1, "Vantor 1"}, Case{12, "Vantor 12"}}) {
    kernel::NetSetInstance(c.instance);
    UsersResetForTest(true);
    UserSet(1, 0x42, "Aster", kSignedInLocally);
    char name[16];
    EXPECT_EQ(XamUserGetName(0, name, sizeof name), 0u);
    EXPECT_STREQ(name, c.name) << c.instance;
    EXPECT_EQ(UserGet(0).name, c.name);
    EXPECT_EQ(XamUserGetName(1, name, sizeof name), 0u);
    EXPECT_STREQ(name, "Aster");
  }
  kernel::NetSetInstance(0);
}

TEST_F(XamPlatform, NotificationsQueueForTheirAreasInOrder) {
  const kernel::X_HANDLE system = XamNotifyCreateListener(1);
  const kernel::X_HANDLE all = XamNotifyCreateListener(7);
  XNotifyPost(0x0000000A, 1);
  XNotifyPost(0x02000001, 2);
  uint32_t id = 0, param = 0;
  ASSERT_TRUE(XNotifyGetNext(system, 0, &id, &param));
  EXPECT_EQ(id, 0x0000000Au);
  EXPECT_FALSE(XNotifyGetNext(system, 0, &id, &param));
  ASSERT_TRUE(XNotifyGetNext(all, 0, &id, &param));
  ASSERT_TRUE(XNotifyGetNext(all, 0, &id, &param));
  EXPECT_EQ(param, 2u);
  kernel::NtClose(system);
  kernel::NtClose(all);
  EXPECT_FALSE(XNotifyGetNext(all, 0, &id, &param));
}

TEST_F(XamPlatform, TheSigninScreenShowsAppliesItsScriptAndCloses) {
  const kernel::X_HANDLE listener = XamNotifyCreateListener(7);
  SigninScreenScript(2, 3, UserPosition{0x77, "Neu", kSignedInOnline});
  EXPECT_EQ(XamShowSigninUI(1, 0), 0u);
  std::vector<std::pair<uint32_t, uint32_t>> seen;
  auto drain = [&] {
    uint32_t id, param;
    while (XNotifyGetNext(listener, 0, &id, &param)) seen.emplace_back(id, param);
  };
  drain();
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uint32_t>>{{9, 1}}));
  PumpAsync();
  PumpAsync();
  EXPECT_EQ(XamUserGetSigninState(3), kSignedOut);
  PumpAsync();
  EXPECT_EQ(XamUserGetSigninState(3), kSignedInOnline);
  drain();
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uint32_t>>{{9, 1}, {0xA, 0}, {9, 0}, {0x02000001, 0x001510F0}}));
  SetXamFault("XamShowSigninUI", {1627});
  EXPECT_EQ(XamShowSigninUI(1, 0), 1627u);
  kernel::NtClose(listener);
}

TEST_F(XamPlatform, PackagesMapTheirRootsAndTheirFilesReadThroughThem) {
  const vantor::test::TempDir dir;
  content_set_user_data_root(dir.path());
  UserSet(0, 0xAB, "Own", kSignedInLocally);
  const auto folder = ContentPackageCreateForTest(0xAB, kContentTypeSavedGame, "slot", "My Save", 0xCD);
  ASSERT_FALSE(folder.empty());
  std::ofstream(folder / "f.bin") << "hello";
  EXPECT_TRUE(ContentPackageCreateForTest(1, 1, "../x", "").empty());

  uint32_t size = 0, handle = 0;
  ASSERT_EQ(XamContentCreateEnumerator(0, 1, kContentTypeSavedGame, 0, 10, &size, &handle), 0u);
  XCONTENT_DATA items[10];
  uint32_t count = 0;
  EXPECT_EQ(XamEnumerate(handle, 0, items, sizeof items, &count, nullptr), 0u);
  ASSERT_EQ(count, 1u);
  EXPECT_STREQ(items[0].display_name, "My Save");
  EXPECT_STREQ(items[0].file_name, "slot");
  EXPECT_EQ(XamEnumerate(handle, 0, items, sizeof items, &count, nullptr), 0u);
  EXPECT_EQ(count, 0u);  // nothing more
  kernel::NtClose(handle);

  uint32_t creator = 1;
  uint64_t creator_xuid = 0;
  EXPECT_EQ(XamContentGetCreator(0, &items[0], &creator, &creator_xuid, nullptr), 0u);
  EXPECT_EQ(creator, 0u);
  EXPECT_EQ(creator_xuid, 0xCDu);

  XOVERLAPPED ov;
  EXPECT_EQ(XamContentCreateEx(0, "save", &items[0], 3, nullptr, nullptr, 0, 0, &ov), kErrorIoPending);
  PumpAsync();
  EXPECT_EQ(ov.status, 0u);
  kernel::X_HANDLE file = 0;
  ASSERT_EQ(kernel::NtCreateFile(&file, kernel::kFileGenericRead, "save:\\f.bin", 1, 3, 128), 0u);
  uint64_t file_size = 0;
  EXPECT_EQ(kernel::NtQueryFileSize(file, &file_size), 0u);
  EXPECT_EQ(file_size, 5u);
  char bytes[8] = {};
  uint32_t done = 0;
  EXPECT_EQ(kernel::NtReadFile(file, bytes, sizeof bytes, &done), 0u);
  EXPECT_EQ(done, 5u);
  kernel::NtClose(file);
  // A path may not leave its root.
  EXPECT_TRUE(kernel::ResolveDevicePath("save:\\..\\f.bin").empty());
  EXPECT_EQ(kernel::NtCreateFile(&file, kernel::kFileGenericRead, "save:\\..\\x", 1, 3, 128),
            kernel::X_STATUS_NO_SUCH_FILE);
  EXPECT_EQ(file, kernel::kInvalidFileHandle);

  XamContentClose("save", &ov);
  PumpAsync();
  EXPECT_FALSE(kernel::DeviceRootMapped("save"));
  XCONTENT_DATA missing = items[0];
  std::snprintf(missing.file_name, sizeof missing.file_name, "none");
  XamContentCreateEx(0, "save", &missing, 3, nullptr, nullptr, 0, 0, &ov);
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), kErrorPathNotFound);
  // Create always makes the package again: what was not written into it goes
  // when it is closed, and only then.
  XamContentCreateEx(0, "save", &items[0], 2, nullptr, nullptr, 0, 0, &ov);
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), 0u);
  ASSERT_EQ(kernel::NtCreateFile(&file, kernel::kFileGenericWrite, "save:\\g.bin", 0, 2, 128), 0u);
  EXPECT_EQ(kernel::NtWriteFile(file, "new", 3, &done), 0u);
  kernel::NtClose(file);
  EXPECT_TRUE(std::filesystem::exists(folder / "f.bin"));
  EXPECT_FALSE(std::filesystem::exists(folder / "g.bin"));  // not committed yet
  XamContentClose("save", nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder / "f.bin"));
  EXPECT_EQ(std::filesystem::file_size(folder / "g.bin"), 3u);
  // The package is the closing user's now; made again by the same user, its
  // mark already holds those bytes and is not written again.
  const auto mark = folder.parent_path() / "slot.creator";
  const auto mark_text = [&mark] {
    std::ifstream in(mark);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(mark_text(), "00000000000000AB\n");
  // The mark reads back as the closing user.
  EXPECT_EQ(XamContentGetCreator(0, &items[0], &creator, &creator_xuid, nullptr), 0u);
  EXPECT_EQ(creator, 1u);
  EXPECT_EQ(creator_xuid, 0xABu);
  struct stat first {};
  ASSERT_EQ(stat(mark.c_str(), &first), 0);
  XamContentCreateEx(0, "save", &items[0], 2, nullptr, nullptr, 0, 0, &ov);
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), 0u);
  XamContentClose("save", nullptr);
  struct stat again {};
  ASSERT_EQ(stat(mark.c_str(), &again), 0);
  EXPECT_EQ(again.st_ino, first.st_ino);
  EXPECT_EQ(mark_text(), "00000000000000AB\n");
}

// A save that fails because the storage takes no file at all makes the one
// device removed for the run, said once, with the system's storage-changed
// notice; one that fails on one place of the tree (a write failed, a disk
// path full for that file only) leaves the device as it is.
TEST_F(XamPlatform, StorageThatTakesNoFileIsTakenAsRemovedOnce) {
  const vantor::test::TempDir dir;
  content_set_user_data_root(dir.path());
  UserSet(0, 0xAB, "Own", kSignedInLocally);
  const kernel::X_HANDLE listener = XamNotifyCreateListener(1);
  std::string why;
  EXPECT_TRUE(kernel::FolderTakesFiles(dir.path(), &why)) << why;
  EXPECT_FALSE(kernel::FolderTakesFiles(dir.path() / "none", &why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // the probe leaves nothing

  XCONTENT_DATA item;
  item.content_type = kContentTypeSavedGame;
  std::snprintf(item.file_name, sizeof item.file_name, "slot");
  auto save = [&item] {
    XOVERLAPPED ov;
    XamContentCreateEx(0, "save", &item, 2, nullptr, nullptr, 0, 0, &ov);
    uint32_t result = XGetOverlappedResult(&ov, nullptr, true);
    if (result != 0) return result;
    kernel::X_HANDLE file = kernel::kInvalidFileHandle;
    kernel::NtCreateFile(&file, kernel::kFileGenericWrite, "save:\\record.bin", 0, 2, 128);
    uint32_t done = 0;
    if (file != kernel::kInvalidFileHandle) {
      kernel::NtWriteFile(file, "rec", 3, &done);
      kernel::NtClose(file);
    }
    XamContentClose("save", &ov);
    return XGetOverlappedResult(&ov, nullptr, true);
  };
  uint32_t id = 0, param = 0;
  const struct {
    const char* name;
    void (*arm)();
  } local[] = {
      {"a write failed", [] { kernel::SetFileIoFailure(true); }},
      {"a cut write", [] { content_set_write_cut_for_test(1); }},
  };
  vantor::LogCapture log;
  for (const auto& c : local) {
    SCOPED_TRACE(c.name);
    c.arm();
    EXPECT_EQ(save(), kErrorFunctionFailed);
    kernel::SetFileIoFailure(false);
    content_set_write_cut_for_test(std::nullopt);
    EXPECT_EQ(XamContentGetDeviceState(kContentDevice, nullptr), 0u);
    EXPECT_FALSE(XNotifyGetNext(listener, 0, &id, &param));
  }
  ASSERT_EQ(save(), 0u);

  kernel::SetFileCreateFailure(true);
  EXPECT_EQ(save(), kErrorFunctionFailed);
  EXPECT_EQ(XamContentGetDeviceState(kContentDevice, nullptr), kErrorDeviceNotConnected);
  ASSERT_TRUE(XNotifyGetNext(listener, 0, &id, &param));
  EXPECT_EQ(id, kNotifyStorageDevicesChanged);
  // Gone for the run: no package opens, nothing more is said.
  EXPECT_EQ(save(), kErrorDeviceNotConnected);
  kernel::SetFileCreateFailure(false);
  EXPECT_EQ(save(), kErrorDeviceNotConnected);
  EXPECT_FALSE(XNotifyGetNext(listener, 0, &id, &param));
  EXPECT_EQ(vantor::LogCapture::count(log.take(), "storage device 1 takes no file"), 1u);
  // What it held stays on the disk.
  std::ifstream in(ContentPackageCreateForTest(0xAB, kContentTypeSavedGame, "slot", "") / "record.bin");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "rec");
  // Another user data root is another device.
  const vantor::test::TempDir other;
  content_set_user_data_root(other.path());
  EXPECT_EQ(XamContentGetDeviceState(kContentDevice, nullptr), 0u);
  EXPECT_EQ(save(), 0u);
  kernel::NtClose(listener);
}

// A folder where a package's display name is kept: the package is listed
// under its file name, and the folder is reported once, not at every listing.
TEST_F(XamPlatform, AFolderInADisplayNamesPlaceIsReportedOnce) {
  const vantor::test::TempDir dir;
  content_set_user_data_root(dir.path());
  UserSet(0, 0xAB, "Own", kSignedInLocally);
  const auto folder = ContentPackageCreateForTest(0xAB, kContentTypeSavedGame, "slot", "");
  ASSERT_FALSE(folder.empty());
  std::filesystem::create_directories(folder.parent_path() / "slot.display" / "inside");
  vantor::LogCapture log;
  for (int listing = 0; listing < 3; ++listing) {
    uint32_t size = 0, handle = 0;
    ASSERT_EQ(XamContentCreateEnumerator(0, 1, kContentTypeSavedGame, 0, 10, &size, &handle), 0u);
    XCONTENT_DATA items[10];
    uint32_t count = 0;
    EXPECT_EQ(XamEnumerate(handle, 0, items, sizeof items, &count, nullptr), 0u);
    kernel::NtClose(handle);
    // (The folder itself lists as a package of that name.)
    ASSERT_GE(count, 1u);
    EXPECT_STREQ(items[0].file_name, "slot");
    EXPECT_STREQ(items[0].display_name, "slot");
  }
  EXPECT_EQ(vantor::LogCapture::count(log.take(), "slot.display is not a file"), 1u);
}

// A file where a package's folder should be is a damaged package, listed
// and refused at its open (the side files kept beside packages are not
// listed); so is a package with a folder in its creator mark's place; a
// file where the type's folder should be fails the listing. Each is set
// aside whole, never over an earlier one, and the package can then be made.
TEST_F(XamPlatform, AFileInAPackagesPlaceIsADamagedPackageAndIsSetAsideWhole) {
  const vantor::test::TempDir dir;
  content_set_user_data_root(dir.path());
  UserSet(0, 0xAB, "Own", kSignedInLocally);
  const auto good = ContentPackageCreateForTest(0xAB, kContentTypeSavedGame, "good", "Good", 0xAB);
  ASSERT_FALSE(good.empty());
  const auto type = good.parent_path();
  const auto aside = type.parent_path() / "set_aside";
  std::ofstream(type / "orphan.display") << "Orphan\n";
  std::ofstream(type / "orphan.creator.new") << "1\n";
  auto listed = [](uint32_t type_id, std::vector<std::string>* names) {
    uint32_t size = 0, handle = 0;
    if (const uint32_t error = XamContentCreateEnumerator(0, 0, type_id, 0, 10, &size, &handle)) return error;
    XCONTENT_DATA items[10];
    uint32_t count = 0;
    XamEnumerate(handle, 0, items, sizeof items, &count, nullptr);
    kernel::NtClose(handle);
    for (uint32_t i = 0; i < count; ++i) names->push_back(items[i].file_name);
    return 0u;
  };
  const struct {
    uint32_t type;
    uint32_t open_error;
  } cases[] = {{kContentTypeSavedGame, kErrorFileCorruptCode}, {kContentTypeMarketplace, kErrorFileCorrupt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const auto folder = c.type == kContentTypeSavedGame ? type : good.parent_path().parent_path() / "00000002";
    std::filesystem::create_directories(folder);
    for (int round = 0; round < 2; ++round) {
      std::ofstream(folder / "slot") << "not a folder " << round;
      std::vector<std::string> names;
      ASSERT_EQ(listed(c.type, &names), 0u);
      EXPECT_EQ(names, (c.type == kContentTypeSavedGame ? std::vector<std::string>{"good", "slot"}
                                                         : std::vector<std::string>{"slot"}));
      XCONTENT_DATA item;
      item.content_type = c.type;
      std::snprintf(item.file_name, sizeof item.file_name, "slot");
      uint32_t is_creator = 0;
      EXPECT_EQ(XamContentGetCreator(0, &item, &is_creator, nullptr, nullptr), 0u);
      EXPECT_EQ(is_creator, 1u);  // the owner's, without a mark
      for (uint32_t disposition : {3u, 4u}) {
        XOVERLAPPED ov;
        XamContentCreateEx(0, "save", &item, disposition, nullptr, nullptr, 0, 0, &ov);
        EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), c.open_error) << disposition;
        EXPECT_FALSE(kernel::DeviceRootMapped("save"));
      }
      if (c.type != kContentTypeSavedGame) continue;
      std::vector<std::filesystem::path> kept;
      ASSERT_EQ(content_package_set_aside(0, c.type, "slot", &kept), 0u);
      ASSERT_EQ(kept, std::vector<std::filesystem::path>{aside / (round == 0 ? "slot" : "slot.2")});
      std::ifstream f(kept[0]);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "not a folder " + std::to_string(round));
      XOVERLAPPED ov;
      XamContentCreateEx(0, "save", &item, 2, nullptr, nullptr, 0, 0, &ov);
      EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), 0u);
      XamContentClose("save", nullptr);
      EXPECT_TRUE(std::filesystem::is_directory(folder / "slot"));
      EXPECT_EQ(content_package_set_aside(0, c.type, "slot", &kept), kernel::X_ERROR_FILE_NOT_FOUND);
      EXPECT_EQ(kept.size(), 1u);
      std::filesystem::remove_all(folder / "slot");
    }
  }
  EXPECT_EQ(content_package_set_aside(0, kContentTypeSavedGame, "none", nullptr), kernel::X_ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(content_package_set_aside(0, kContentTypeSavedGame, "../x", nullptr), kernel::X_ERROR_INVALID_PARAMETER);

  // A folder in the place of a package's creator mark: no close could write
  // the mark, so the package is damaged until the folder is set aside.
  std::filesystem::remove(type / "good.creator");
  std::filesystem::create_directories(type / "good.creator" / "inside");
  XCONTENT_DATA item;
  std::snprintf(item.file_name, sizeof item.file_name, "good");
  item.content_type = kContentTypeSavedGame;
  XOVERLAPPED ov;
  XamContentCreateEx(0, "save", &item, 3, nullptr, nullptr, 0, 0, &ov);
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), kErrorFileCorruptCode);
  std::vector<std::filesystem::path> kept;
  ASSERT_EQ(content_package_set_aside(0, kContentTypeSavedGame, "good", &kept), 0u);
  EXPECT_EQ(kept, std::vector<std::filesystem::path>{aside / "good.creator"});
  EXPECT_TRUE(std::filesystem::is_directory(aside / "good.creator" / "inside"));
  XamContentCreateEx(0, "save", &item, 3, nullptr, nullptr, 0, 0, &ov);
  EXPECT_EQ(XGetOverlappedResult(&ov, nullptr, true), 0u);
  XamContentClose("save", nullptr);

  // A file in the place of the set_aside folder goes into that folder too.
  std::filesystem::remove_all(aside);
  std::ofstream(aside) << "older";
  std::ofstream(type / "slot") << "again";
  kept.clear();
  ASSERT_EQ(content_package_set_aside(0, kContentTypeSavedGame, "slot", &kept), 0u);
  EXPECT_EQ(kept, std::vector<std::filesystem::path>{aside / "slot"});
  EXPECT_TRUE(std::filesystem::is_regular_file(aside / "set_aside"));
  EXPECT_TRUE(std::filesystem::is_regular_file(aside / "slot"));

  // The type's folder a file: no listing passes it for empty.
  std::filesystem::remove_all(type);
  std::ofstream(type) << "x";
  std::vector<std::string> names;
  EXPECT_EQ(listed(kContentTypeSavedGame, &names), kErrorFunctionFailed);
  kept.clear();
  ASSERT_EQ(content_package_set_aside(0, kContentTypeSavedGame, "slot", &kept), 0u);
  EXPECT_EQ(kept, std::vector<std::filesystem::path>{aside / type.filename()});
  EXPECT_EQ(listed(kContentTypeSavedGame, &names), 0u);
  EXPECT_TRUE(names.empty());
}

// A kill between the two moves of a set-aside high in the tree leaves what
// it moved beside its place, and perhaps the empty folders it made in that
// place. The next start puts it back, so the next set-aside takes it whole.
TEST_F(XamPlatform, ASetAsideStoppedBetweenItsMovesIsPutBackAtTheNextStart) {
  const struct {
    const char* name;
    int above;  // the place, this many folders above the package's
    bool made = false;  // the set-aside had made its folders in the place
    bool taken = false;  // something else stands in the place now
  } cases[] = {
      {"the title's folder", 1},
      {"the title's folder, its folders made", 1, true},
      {"the owner's folder", 2},
      {"content/", 3, true},
      {"the user data root", 4},
      {"the user data root, its folders made", 4, true},
      {"the title's folder, another file in its place", 1, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const vantor::test::TempDir dir;
    const auto root = dir.path() / "user";
    content_set_user_data_root(root);
    UserSet(0, 0xAB, "Own", kSignedInLocally);
    const auto type = ContentPackageCreateForTest(0xAB, kContentTypeSavedGame, "slot", "").parent_path();
    ASSERT_FALSE(type.empty());
    const auto aside = type.parent_path() / "set_aside";
    std::filesystem::path place = type;
    for (int i = 0; i < c.above; ++i) place = place.parent_path();
    std::filesystem::remove_all(place);
    std::filesystem::path held = place;
    held += kSetAsideUnderwaySuffix;
    std::ofstream(held) << "misplaced";
    if (c.made) std::filesystem::create_directories(aside);
    if (c.taken) std::ofstream(place) << "other";

    vantor::LogCapture log;
    content_set_user_data_root(root);
    const std::string lines = log.take();
    if (c.taken) {
      EXPECT_EQ(vantor::LogCapture::count(lines, held.string() + " was being set aside when the program stopped, and " +
                                                     place.string() + " is taken now"),
                1u)
          << lines;
      std::ifstream in(held);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "misplaced");
      continue;
    }
    EXPECT_EQ(vantor::LogCapture::count(lines, "it is put back in its place as " + place.string()), 1u) << lines;
    // A root that is a file again is named: nothing can be saved under it.
    EXPECT_EQ(vantor::LogCapture::count(lines, "user data root " + root.string() + " is not a folder"),
              place == root ? 1u : 0u)
        << lines;
    EXPECT_FALSE(std::filesystem::exists(held));
    std::ifstream in(place);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "misplaced");
    in.close();

    // The set-aside done again ends whole: the file in set_aside, nothing beside its place.
    std::vector<std::filesystem::path> kept;
    ASSERT_EQ(content_package_set_aside(0, kContentTypeSavedGame, "slot", &kept), 0u);
    EXPECT_EQ(kept, std::vector<std::filesystem::path>{aside / place.filename()});
    in.open(aside / place.filename());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "misplaced");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
      EXPECT_FALSE(entry.path().filename().string().ends_with(kSetAsideUnderwaySuffix)) << entry.path();
  }

  // The same for a file in the set_aside folder's own place, moved into the
  // folder when something else is set aside.
  const vantor::test::TempDir dir;
  content_set_user_data_root(dir.path());
  const auto type = ContentPackageCreateForTest(0xAB, kContentTypeSavedGame, "other", "").parent_path();
  const auto aside = type.parent_path() / "set_aside";
  std::filesystem::path held = aside;
  held += kSetAsideUnderwaySuffix;
  std::ofstream(held) << "older";
  std::filesystem::create_directories(aside);
  std::ofstream(type / "slot") << "again";
  content_set_user_data_root(dir.path());
  EXPECT_FALSE(std::filesystem::exists(held));
  EXPECT_TRUE(std::filesystem::is_regular_file(aside));
  std::vector<std::filesystem::path> kept;
  ASSERT_EQ(content_package_set_aside(0, kContentTypeSavedGame, "slot", &kept), 0u);
  EXPECT_EQ(kept, std::vector<std::filesystem::path>{aside / "slot"});
  std::ifstream in(aside / "set_aside");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "older");
}

// What stands at a saved file's place may change after it was looked at: the
// open itself must not wait on a pipe, and takes only a regular file.
TEST_F(XamPlatform, TheRecordOpenRefusesAPipeWithoutWaitingAndTakesAFile) {
  const vantor::test::TempDir dir;
  const auto pipe = dir.path() / "record.bin";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const int flags : {O_RDONLY, O_RDWR}) {
    auto opened = std::async(std::launch::async, [&] { return kernel::OpenRegularFile(pipe, flags); });
    EXPECT_FALSE(waited_for_writer(opened, pipe)) << flags;
    const int fd = opened.get();
    EXPECT_EQ(fd, -1) << flags;
    if (fd >= 0) close(fd);
  }
  const auto file = dir.path() / "f.bin";
  std::ofstream(file) << "hello";
  const int fd = kernel::OpenRegularFile(file, O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // reads block as usual
  char bytes[8] = {};
  EXPECT_EQ(read(fd, bytes, sizeof bytes), 5);
  close(fd);
  EXPECT_EQ(kernel::OpenRegularFile(dir.path(), O_RDONLY), -1);
  EXPECT_EQ(kernel::OpenRegularFile(dir.path() / "none", O_RDONLY), -1);
}

TEST_F(XamPlatform, DevicesSelectorsEnumeratorsSessionsAndRumble) {
  EXPECT_EQ(XamContentGetDeviceState(kContentDevice, nullptr), 0u);
  ContentDeviceRemoveForTest(kContentDevice);
  EXPECT_EQ(XamContentGetDeviceState(kContentDevice, nullptr), kErrorDeviceNotConnected);
  ContentDevicesResetForTest();

  XOVERLAPPED ov;
  uint32_t device = 9;
  DeviceSelectorChoiceForTest(0);
  EXPECT_EQ(XamShowDeviceSelectorUI(0, 1, 0, 46080, &device, &ov), kErrorIoPending);
  PumpAsync();
  EXPECT_EQ(device, 0u);

  uint32_t size = 0, handle = 0;
  ASSERT_EQ(XamFriendsCreateEnumerator(0, 0, 100, &size, &handle), 0u);
  std::vector<uint8_t> buffer(size, 0xFF);
  EXPECT_EQ(XamEnumerate(handle, 0, buffer.data(), size, nullptr, &ov), kErrorIoPending);
  PumpAsync();
  EXPECT_EQ(ov.length, 0u);
  kernel::NtClose(handle);
  SetXamFault("XamFriendsCreateEnumerator", {87});
  EXPECT_EQ(XamFriendsCreateEnumerator(0, 0, 100, &size, &handle), 87u);

  XSessionCreateParams create;
  create.user_index = 4;
  EXPECT_EQ(XMsgStartIORequest(kSessionApp, kMsgSessionCreate, &create, sizeof create, &ov), kErrorInvalidParameter);
  EXPECT_EQ(XMsgStartIORequest(kSessionApp, kMsgSessionCreate, nullptr, 0, &ov), kErrorInvalidParameter);
  EXPECT_EQ(XamSessionCreateHandle(nullptr), kErrorInvalidParameter);
  XSESSION_INFO info;
  create.user_index = 0;
  create.flags = kSessionCreateHost;
  create.info = &info;
  EXPECT_EQ(XMsgStartIORequest(kSessionApp, kMsgSessionCreate, &create, sizeof create, &ov), kErrorIoPending);
  PumpAsync();
  EXPECT_EQ(ov.status, 0u);
  EXPECT_EQ(XMsgStartIORequest(kSessionApp, kMsgSessionQuery, &create, sizeof create, &ov), 0u);

  X_INPUT_VIBRATION v{100, 200};
  EXPECT_EQ(XamInputSetState(2, &v), input::X_ERROR_DEVICE_NOT_CONNECTED);
  SetVirtualPad(2, input::X_INPUT_GAMEPAD{});
  EXPECT_EQ(XamInputSetState(2, &v), 0u);
  EXPECT_EQ(LastVibration(2)->right_motor_speed, 200);
  ClearVirtualPads();
}

}  // namespace
}  // namespace kiln::xam
