// The launch across threads: the watcher, the guest main thread and the
// input system's reads of the overlay gate against the UI thread.
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "app/kiln_app.h"
#include "app_test_support.h"
#include "app/log_capture_sink.h"
#include "generated/default/function_table.h"
#include "kiln/cvar/cvar.h"
#include "kiln/input/input_types.h"
#include "kiln/logging/logging.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/ui_event.h"
#include "kiln/ui/windowed_app_context.h"
#include "kiln/xam/xam_input.h"
#include "support/temp_dir.h"

namespace vantor::host {
namespace {

// Atomic because the test's thread sets it while the title's main polls it from another.
std::atomic<bool> g_release_title{false};
// Stands in for the title's main and keeps the launch alive until released. 10000 sleeps of at
// least 1 ms give it about ten seconds before it returns by itself.
int BlockingTitleMain() {
  // Bounded: a broken test must not hang the suite.
  for (int i = 0; i < 10000 && !g_release_title.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}

class LaunchTest : public ::testing::Test {
 protected:
  // Everything the launch depends on is in place before OnInitialize: the sink that captures its
  // lines, the module on disk, the blocking main and the parsed flags. Each test therefore starts
  // with a launched title whose watcher is running.
  void SetUp() override {
    kiln::cvar::ResetForTesting();
    kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
    kiln::AddSink(capture);
    dir.write("game/default.xex", test::title_module());
    // The previous test's TearDown left this true, which would let the new main return at once.
    g_release_title = false;
    vantor::guest::SetTitleMain(&BlockingTitleMain);
    const std::vector<std::string> args = {
        "vantor", "--gpu_plugin=null", "--game_data_root=" + (dir.path() / "game").string(),
        "--user_data_root=" + (dir.path() / "user").string(),
        "--log_file=" + (dir.path() / "run.log").string()};
    // These pointers borrow from args, so args must stay unchanged until Init has read them.
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    kiln::cvar::Init(int(argv.size()), argv.data());
    app = std::make_unique<KilnApp>(ctx, "vantor", vantor::guest::image_info());
    ASSERT_TRUE(app->OnInitialize());
    // The launch is deferred to a later loop iteration.
    ctx.ExecutePendingFunctionsFromUIThread(false);
    ctx.ExecutePendingFunctionsFromUIThread(false);
    ASSERT_TRUE(app->watcher_running());
  }
  // The release comes first: otherwise the blocked main would run on to its own time limit while
  // the app shuts down. Logging is set up anew at the end, while the folder holding the run's log
  // file still exists.
  void TearDown() override {
    g_release_title = true;
    if (app) {
      ctx.ExecutePendingFunctionsFromUIThread(false);
      app->OnDestroy();
      app.reset();
    }
    kiln::RemoveSink(capture);
    vantor::guest::SetTitleMain(nullptr);
    kiln::SetMessageBoxMode(kiln::MessageBoxMode::kAuto);
    kiln::cvar::ResetForTesting();
    kiln::InitLogging(kiln::BuildLogConfig(std::nullopt, "info", {}));
  }
  // Matches the end of the text, in the "core" logger only, so whatever precedes the tail is
  // ignored. Comparing the result with 1 also catches a line logged twice.
  int Count(const std::string& tail) const {
    int n = 0;
    for (const auto& e : capture->Snapshot())
      if (e.logger_name == "core" && e.text.ends_with(tail)) ++n;
    return n;
  }

  // Members are destroyed in reverse order, so the folder and the context declared here outlast
  // the app that uses them.
  vantor::test::TempDir dir;
  kiln::ui::HeadlessWindowedAppContext ctx;
  std::unique_ptr<KilnApp> app;
  std::shared_ptr<LogCaptureSink> capture = std::make_shared<LogCaptureSink>();
};

TEST_F(LaunchTest, SecondLaunchIsRefusedWhileTheWatcherRuns) {
  EXPECT_NE(app->notification_callback_id(), 0u);
  EXPECT_NE(app->achievement_toast(), nullptr);
  app->LaunchModule();
  ctx.ExecutePendingFunctionsFromUIThread(false);
  ctx.ExecutePendingFunctionsFromUIThread(false);
  EXPECT_EQ(Count("Module already launched; second launch refused"), 1);
  // The loop below ends through the watcher's quit, which follows the main's return, so the main
  // is released first. The single shader storage line then shows that the refused launch never got
  // that far.
  g_release_title = true;
  EXPECT_EQ(ctx.RunMainMessageLoop(), 0);  // the watcher's quit
  EXPECT_EQ(Count("Execution complete"), 1);
  EXPECT_EQ(Count("Initializing shader storage for title 56540801..."), 1);
}

TEST_F(LaunchTest, PadReadsSeeTheOverlayGateWhileTheUiThreadToggles) {
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  std::thread reader([&] {
    for (int i = 0; i < 100000 && !stop.load(); ++i) {
      kiln::input::X_INPUT_STATE state;
      // Connected whether or not an overlay is open.
      if (kiln::xam::XamInputGetState(0, 0, &state) != 0) ++failures;
    }
  });
  // F3 toggles the overlay, so an even number of presses leaves it as it began: 200 presses end
  // with it closed, as the last check expects.
  for (int i = 0; i < 200; ++i) {
    kiln::ui::KeyEvent f3(app->window(), SDLK_F3);
    app->OnKeyDown(f3);
  }
  // The reader is joined before the count is read and before TearDown destroys the app.
  stop = true;
  reader.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_FALSE(app->overlay_input_gate()->overlay_open());
}

}  // namespace
}  // namespace vantor::host
