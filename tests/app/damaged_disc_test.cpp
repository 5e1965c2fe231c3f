// The real title on a game root without its core data file, or with one the
// loader refuses, in a child process: start-up stops at the damaged-disc
// screen, which shows its message, after one error line that names the file
// and why; closing the window still ends the process the normal way.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "app_test_support.h"
#include "app/vantor_app.h"
#include "game/flow/state_manager.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"
#include "kiln/xam/constants.h"
#include "kiln/xam/system_ui.h"
#include "support/wait_until.h"

namespace vantor::host {
namespace {

constexpr int kExitStartedPlay = 3;
std::atomic<KilnApp*> g_app{nullptr};

// One folder per test: ctest runs the two side by side.
std::filesystem::path Folder() {
  return std::filesystem::path(::testing::TempDir()) /
         (std::string("vantor_damaged_disc_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

// Once the screen is up: the first state was never requested, so start-up
// went no further; then the window closes.
void CloseOnceTheScreenShows() {
  if (!wait_until([] { return kiln::xam::dirty_disc_screens_shown() > 0; })) return;
  if (!state_manager || state_manager->current || !state_manager->pending.empty()) _exit(kExitStartedPlay);
  KilnApp* app = g_app.load();
  app->app_context().CallInUIThread([app] { app->window()->RequestClose(); });
}

void RunTitleWithoutCoreData() {
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  HostEntryServices services;
  services.make_context = [] { return std::make_unique<kiln::ui::HeadlessWindowedAppContext>(); };
  services.create_application = [](kiln::ui::WindowedAppContext& ctx) -> std::unique_ptr<KilnApp> {
    auto app = std::make_unique<VantorApp>(ctx);
    g_app = app.get();
    return app;
  };
  std::thread(CloseOnceTheScreenShows).detach();
  test::exit_with_host_entry(Folder(), services);
}

// What the child's log holds once it ended.
struct RunLog {
  std::vector<std::string> core, errors;  // errors: the game's own
  bool screen = false, box = false, completed = false;
};

RunLog RunAndReadTheLog(const std::filesystem::path& folder) {
  EXPECT_EXIT(RunTitleWithoutCoreData(), ::testing::ExitedWithCode(0), "");
  RunLog run;
  std::ifstream log(folder / "run.log");
  for (std::string line; std::getline(log, line);) {
    if (line.find("[core]") != std::string::npos) run.core.push_back(line);
    if (line.find("[game] [error]") != std::string::npos) run.errors.push_back(line);
    if (line.find("[xam]") != std::string::npos && line.ends_with("Damaged-disc screen for user 0")) run.screen = true;
    if (line.find("[ui]") != std::string::npos &&
        line.ends_with(std::string("Message box (type 2) not shown: ") + kiln::xam::kDirtyDiscMessage))
      run.box = true;
    if (line.find("Execution complete") != std::string::npos) run.completed = true;
  }
  return run;
}

TEST(DamagedDiscDeathTest, MissingCoreDataShowsTheScreenAndTheWindowStillCloses) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  const RunLog run = RunAndReadTheLog(folder);

  EXPECT_TRUE(run.screen);
  EXPECT_TRUE(run.box);
  EXPECT_FALSE(run.completed);  // the title's main thread never came back
  ASSERT_EQ(run.core.size(), 2u);
  EXPECT_TRUE(run.core[0].ends_with("Window closing, shutting down...")) << run.core[0];
  EXPECT_TRUE(run.core[1].ends_with("Title terminated; hard-exiting process.")) << run.core[1];
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("core data file data\\core.flsk not loaded: it is missing"), std::string::npos)
      << run.errors[0];
  std::filesystem::remove_all(folder);
}

TEST(DamagedDiscDeathTest, ARefusedCoreDataFileIsLoggedWithWhyBeforeTheScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);
  std::filesystem::create_directories(folder / "game" / "data");
  std::ofstream(folder / "game" / "data" / "core.flsk", std::ios::binary) << "this is no data file of the game's";

  const RunLog run = RunAndReadTheLog(folder);

  EXPECT_TRUE(run.screen);
  EXPECT_FALSE(run.completed);
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("core data file data\\core.flsk not loaded: not an FLSK file"), std::string::npos)
      << run.errors[0];
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantor::host
