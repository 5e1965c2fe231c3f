// Closing the window while the title runs ends the process at once, in a
// child process: exactly the two closing lines, a flushed log, exit code 0.
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "app_test_support.h"
#include "app/kiln_app.h"
#include "generated/default/function_table.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/window.h"
#include "kiln/ui/windowed_app_context.h"

namespace vantor::host {
namespace {

// Runs until the process ends; bounded so a broken test cannot hang.
int RunningTitleMain() {
  for (int i = 0; i < 20000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 0;
}

class ClosingApp : public KilnApp {
 public:
  explicit ClosingApp(kiln::ui::WindowedAppContext& ctx)
      : KilnApp(ctx, "vantor", vantor::guest::image_info()) {}
  void OnMainThreadCreated(kiln::system::XThread*) override {
    app_context().CallInUIThreadDeferred([this] { window()->RequestClose(); });
  }
  void OnBeforeDestroy() override {
    // Never reached: the close path skips the teardown.
    std::fprintf(stderr, "OnDestroy ran\n");
  }
};

std::filesystem::path Folder() {
  return std::filesystem::path(::testing::TempDir()) / "vantor_closing_test";
}

void RunAndClose() {
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  vantor::guest::SetTitleMain(&RunningTitleMain);
  HostEntryServices services;
  services.make_context = [] { return std::make_unique<kiln::ui::HeadlessWindowedAppContext>(); };
  services.create_application = [](kiln::ui::WindowedAppContext& ctx) {
    return std::make_unique<ClosingApp>(ctx);
  };
  test::exit_with_host_entry(Folder(), services);
}

TEST(ClosingDeathTest, WindowCloseHardExitsWithZeroAfterTwoLines) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  test::make_bare_game_folder(folder);

  EXPECT_EXIT(RunAndClose(), ::testing::ExitedWithCode(0), "");

  std::ifstream log(folder / "run.log");
  std::vector<std::string> core;
  for (std::string line; std::getline(log, line);)
    if (line.find("[core]") != std::string::npos) core.push_back(line);
  ASSERT_EQ(core.size(), 2u);
  const std::string tails[] = {"[info] [kiln_app.cpp:", "Window closing, shutting down...",
                               "Title terminated; hard-exiting process."};
  EXPECT_NE(core[0].find(tails[0]), std::string::npos);
  EXPECT_TRUE(core[0].ends_with(tails[1])) << core[0];
  EXPECT_TRUE(core[1].ends_with(tails[2])) << core[1];
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantor::host
