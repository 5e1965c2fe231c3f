// The real title on a game root without its core data file, in a child
// process: start-up stops at the damaged-disc screen, which shows its
// message, and closing the window still ends the process the normal way.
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

std::filesystem::path Folder() {
  return std::filesystem::path(::testing::TempDir()) / "vantor_damaged_disc_test";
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

TEST(DamagedDiscDeathTest, MissingCoreDataShowsTheScreenAndTheWindowStillCloses) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  EXPECT_EXIT(RunTitleWithoutCoreData(), ::testing::ExitedWithCode(0), "");

  std::ifstream log(folder / "run.log");
  std::vector<std::string> core;
  bool screen = false, box = false, completed = false;
  for (std::string line; std::getline(log, line);) {
    if (line.find("[core]") != std::string::npos) core.push_back(line);
    if (line.find("[xam]") != std::string::npos && line.ends_with("Damaged-disc screen for user 0")) screen = true;
    if (line.find("[ui]") != std::string::npos &&
        line.ends_with(std::string("Message box (type 2) not shown: ") + kiln::xam::kDirtyDiscMessage))
      box = true;
    if (line.find("Execution complete") != std::string::npos) completed = true;
  }
  EXPECT_TRUE(screen);
  EXPECT_TRUE(box);
  EXPECT_FALSE(completed);  // the title's main thread never came back
  ASSERT_EQ(core.size(), 2u);
  EXPECT_TRUE(core[0].ends_with("Window closing, shutting down...")) << core[0];
  EXPECT_TRUE(core[1].ends_with("Title terminated; hard-exiting process.")) << core[1];
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantor::host
