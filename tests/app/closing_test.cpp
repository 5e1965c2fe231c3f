// Closing the window while the title runs, in a child process: a title that
// ends when asked returns from its main, the teardown runs and the entry
// gives exit code 0; one that does not end in time is cut short with a line
// that says so, also with exit code 0. Where no thread can be started (the
// process at its thread or address-space limit) the close ends the process
// at once with 0, a launch that cannot start the title's thread or its
// watcher ends with 1, and an allocation nothing takes ends it with 1, each
// with a line that says so.
#include <atomic>
#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "app_test_support.h"
#include "app/kiln_app.h"
#include "generated/default/function_table.h"
#include "kiln/runtime/guest_memory.h"
#include "kiln/system/kernel_state.h"
#include "kiln/system/xthread.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"

namespace vantor::host {
namespace {

bool title_end_asked() {
  const kiln::system::XThread* thread = kiln::system::XThread::GetCurrentThread();
  return thread && thread->kernel_state() && thread->kernel_state()->is_terminating();
}

// Runs until the title is asked to end; bounded so a broken test cannot hang.
int EndingTitleMain() {
  for (int i = 0; i < 20000 && !title_end_asked(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}

// Does not listen: runs on until the process ends.
int DeafTitleMain() {
  for (int i = 0; i < 20000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}

// Asks for more memory than any machine has.
int GreedyTitleMain() {
  std::vector<char> all(size_t(1) << 62);
  return int(all[0]);
}

// Which thread start fails, if any.
enum class FailedStart { kNone, kClose, kWatcher, kTitle };

class ClosingApp : public KilnApp {
 public:
  ClosingApp(kiln::ui::WindowedAppContext& ctx, FailedStart failed, bool close)
      : KilnApp(ctx, "vantor", vantor::guest::image_info()), failed_(failed), close_(close) {}
  void OnBeforeModuleLaunch() override {
    if (failed_ == FailedStart::kTitle) kiln::system::XThread::FailNextStartForTesting();
  }
  void OnMainThreadCreated(kiln::system::XThread*) override {
    if (failed_ == FailedStart::kWatcher) FailNextThreadStartForTesting();
    if (!close_) return;
    app_context().CallInUIThreadDeferred([this] {
      if (failed_ == FailedStart::kClose) FailNextThreadStartForTesting();
      window()->RequestClose();
    });
  }
  void OnBeforeDestroy() override { std::fprintf(stderr, "OnDestroy ran\n"); }

 private:
  FailedStart failed_;
  bool close_;
};

std::filesystem::path Folder() {
  return std::filesystem::path(::testing::TempDir()) /
         (std::string("vantor_closing_test_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

void RunAndClose(vantor::guest::TitleMain title_main, FailedStart failed = FailedStart::kNone,
                 bool close = true) {
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  KilnApp::SetCloseGraceForTesting(std::chrono::milliseconds(300));
  vantor::guest::SetTitleMain(title_main);
  HostEntryServices services;
  services.make_context = [] { return std::make_unique<kiln::ui::HeadlessWindowedAppContext>(); };
  services.create_application = [failed, close](kiln::ui::WindowedAppContext& ctx) {
    return std::make_unique<ClosingApp>(ctx, failed, close);
  };
  test::exit_with_host_entry(Folder(), services);
}

std::vector<std::string> CoreLines(const std::filesystem::path& folder) {
  std::ifstream log(folder / "run.log");
  std::vector<std::string> core;
  for (std::string line; std::getline(log, line);)
    if (line.find("[core]") != std::string::npos) core.push_back(line.substr(line.rfind("] ") + 2));
  return core;
}

TEST(ClosingDeathTest, ATitleThatEndsWhenAskedReturnsThroughItsMainAndTheTeardown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  EXPECT_EXIT(RunAndClose(&EndingTitleMain), ::testing::ExitedWithCode(0), "OnDestroy ran");

  EXPECT_EQ(CoreLines(folder), (std::vector<std::string>{"Window closing, shutting down...",
                                                         "Title terminated; waiting for its main to return.",
                                                         "Execution complete"}));
  std::filesystem::remove_all(folder);
}

TEST(ClosingDeathTest, ATitleThatDoesNotEndInTimeIsCutShortWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  EXPECT_EXIT(RunAndClose(&DeafTitleMain), ::testing::ExitedWithCode(0),
              ::testing::Not(::testing::HasSubstr("OnDestroy ran")));

  EXPECT_EQ(CoreLines(folder),
            (std::vector<std::string>{"Window closing, shutting down...",
                                      "Title terminated; waiting for its main to return.",
                                      "The title did not end within 0.3 seconds of the window closing; "
                                      "hard-exiting process."}));
  std::filesystem::remove_all(folder);
}

TEST(ClosingDeathTest, ACloseThatCannotStartItsGuardEndsAtOnceWithZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  // A title that does not end is not waited for: nothing could cut it short.
  EXPECT_EXIT(RunAndClose(&DeafTitleMain, FailedStart::kClose), ::testing::ExitedWithCode(0),
              ::testing::Not(::testing::HasSubstr("OnDestroy ran")));

  EXPECT_EQ(CoreLines(folder),
            (std::vector<std::string>{"Window closing, shutting down...",
                                      "Title terminated; waiting for its main to return.",
                                      "The close cannot wait for the title: no thread could be started "
                                      "(thread start refused: Resource temporarily unavailable); "
                                      "hard-exiting process."}));
  std::filesystem::remove_all(folder);
}

TEST(ClosingDeathTest, ALaunchThatCannotStartItsThreadsEndsWithOneAndALine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    FailedStart failed;
    const char* destroy;  // the teardown's line: it runs only where no title thread runs
    std::vector<std::string> lines;
  } rows[] = {
      {FailedStart::kTitle, "OnDestroy ran", {"The title's main thread could not be started; start-up stops"}},
      {FailedStart::kWatcher,
       nullptr,
       {"No thread could be started to wait for the title (thread start refused: Resource temporarily "
        "unavailable); ending the process."}},
  };
  for (const auto& row : rows) {
    const std::filesystem::path folder = Folder();
    test::make_bare_game_folder(folder);
    if (row.destroy) {
      EXPECT_EXIT(RunAndClose(&EndingTitleMain, row.failed, false), ::testing::ExitedWithCode(1), row.destroy);
    } else {
      EXPECT_EXIT(RunAndClose(&EndingTitleMain, row.failed, false), ::testing::ExitedWithCode(1),
                  ::testing::Not(::testing::HasSubstr("OnDestroy ran")));
    }
    EXPECT_EQ(CoreLines(folder), row.lines);
    std::filesystem::remove_all(folder);
  }
}

// The process's address space in use now, from the kernel's own count.
uint64_t AddressSpaceInUse() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0) return std::stoull(line.substr(7)) << 10;
  return 0;
}

TEST(ClosingDeathTest, StartUpUnderAnAddressSpaceLimitWithoutRoomForTheTitleEndsWithOneAndALine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  // Room for the guest space and a little more, not for what the title takes.
  const auto limited = [] {
    const rlimit limit{AddressSpaceInUse() + kiln::kGuestSpaceBytes + (256ull << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &limit);
    RunAndClose(&EndingTitleMain, FailedStart::kNone, false);
  };
  EXPECT_EXIT(limited(), ::testing::ExitedWithCode(1), "");

  EXPECT_EQ(CoreLines(folder),
            (std::vector<std::string>{"Too little address space is left to run the title: 1024 MiB more could "
                                      "not be reserved"}));
  std::filesystem::remove_all(folder);
}

TEST(ClosingDeathTest, AnAllocationThatFailsEndsTheTitleWithOneAndALine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator ends the process itself where an allocation fails";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  EXPECT_EXIT(RunAndClose(&GreedyTitleMain, FailedStart::kNone, false), ::testing::ExitedWithCode(1), "");

  EXPECT_EQ(CoreLines(folder), (std::vector<std::string>{"Out of memory (std::bad_alloc); ending the process."}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantor::host
