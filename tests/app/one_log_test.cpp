// One log for the whole program: a headless run of the title on the sample
// root leaves the host's, the runtime's and the game's lines in the log file,
// in order, and the console overlay's ring holds the same lines. Runs in a
// child process, which the window's close ends.
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

#include "app/host_entry.h"
#include "app/vantor_app.h"
#include "kiln/cvar/cvar.h"
#include "kiln/logging/logging.h"
#include "kiln/ui/message_box.h"
#include "kiln/ui/sdl_windowed_app_context.h"
#include "kiln/ui/window.h"
#include "support/source_dir.h"

namespace vantor::host {
namespace {

constexpr const char kLastInitLine[] = "game_init: state_request_first";

// One folder per test process, shared with its death-test child, so runs
// side by side never share files.
std::filesystem::path Folder() {
  const bool child = !GTEST_FLAG_GET(internal_run_death_test).empty();
  const pid_t owner = child ? getppid() : getpid();
  return std::filesystem::path(::testing::TempDir()) / ("vantor_one_log_test_" + std::to_string(owner));
}

std::atomic<KilnApp*> g_app{nullptr};

template <class Lines>
bool ring_has_last_line(const Lines& lines) {
  for (const auto& line : lines)
    if (std::string_view(line).ends_with(kLastInitLine)) return true;
  return false;
}

// Once the title's initialisation is through, the UI thread writes the
// console ring to a file and closes the window.
class CloseAfterInit final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (std::string_view(msg.payload.data(), msg.payload.size()) != kLastInitLine) return;
    KilnApp* app = g_app.load();
    app->app_context().CallInUIThreadDeferred([app] {
      // The ring's sink may take this line after this one did: wait for it.
      std::vector<std::string> lines = app->log_capture_sink()->CopyLines();
      for (int i = 0; i < 2000 && !ring_has_last_line(lines); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lines = app->log_capture_sink()->CopyLines();
      }
      std::ofstream ring(Folder() / "ring.txt");
      for (const auto& line : lines) ring << line << '\n';
      ring.close();
      app->window()->RequestClose();
    });
  }
  void flush_() override {}
};

void RunTitleAndClose() {
  kiln::SetMessageBoxMode(kiln::MessageBoxMode::kRecordOnly);
  kiln::AddSink(std::make_shared<CloseAfterInit>());
  HostEntryServices services;
  services.make_context = [] { return std::make_unique<kiln::ui::SDLWindowedAppContext>(); };
  services.create_application = [](kiln::ui::WindowedAppContext& ctx) -> std::unique_ptr<KilnApp> {
    auto app = std::make_unique<VantorApp>(ctx);
    g_app = app.get();
    return app;
  };
  const std::filesystem::path folder = Folder();
  const int result = host_entry({"vantor", std::string("--game_data_root=") + VANTOR_SOURCE_DIR + "/sample/game",
                                 "--user_data_root=" + (folder / "user").string(),
                                 "--cache_root=" + (folder / "cache").string(),
                                 "--log_file=" + (folder / "run.log").string(), "--gpu_plugin=null",
                                 "--no_such_flag=1"},
                                services);
  kiln::FlushLogging();
  _exit(result);
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

size_t FindLine(const std::vector<std::string>& lines, std::string_view tail, size_t from = 0) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].ends_with(tail)) return i;
  return lines.size();
}

TEST(OneLogDeathTest, HeadlessRunLogsEveryLayerToTheFileAndTheRing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::filesystem::path folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  EXPECT_EXIT(RunTitleAndClose(), ::testing::ExitedWithCode(0), "");

  const std::vector<std::string> file = ReadLines(folder / "run.log");
  ASSERT_FALSE(file.empty());
  // The flag error found before the file opened comes first.
  EXPECT_TRUE(file.front().ends_with("[cvar] [warning] Unknown flag --no_such_flag")) << file.front();

  const size_t start = FindLine(file, "Initializing shader storage for title 56540801...");
  const size_t first_step = FindLine(file, "[game] [info] game_init: work_queue_start");
  const size_t last_step = FindLine(file, kLastInitLine);
  const size_t closing = FindLine(file, "Window closing, shutting down...");
  ASSERT_LT(closing, file.size());
  EXPECT_NE(file[closing].find("[core] [info] [kiln_app.cpp:"), std::string::npos) << file[closing];
  EXPECT_LT(start, first_step);
  EXPECT_LT(first_step, last_step);
  EXPECT_LT(last_step, closing);
  // Game initialisation's steps are in the game's own category (other layers'
  // threads may log between them); the host's closing lines follow the close
  // (the first state may still log beside them).
  for (size_t i = first_step; i <= last_step; ++i)
    if (file[i].find("game_init: ") != std::string::npos) {
      EXPECT_NE(file[i].find("[game] ["), std::string::npos) << file[i];
    }
  // The close is a quit: the title's main returns.
  const size_t terminated = FindLine(file, "Title terminated; waiting for its main to return.", closing);
  EXPECT_LT(terminated, file.size());
  EXPECT_LT(FindLine(file, "Execution complete", terminated), file.size());

  // The ring holds the lines the file holds from the moment it was attached
  // (the early flag report is not captured), the same lines in the same order.
  const std::vector<std::string> ring = ReadLines(folder / "ring.txt");
  ASSERT_FALSE(ring.empty());
  size_t at = 0;
  while (at < file.size() && file[at] != ring.front()) ++at;
  ASSERT_LT(at, file.size()) << ring.front();
  EXPECT_GE(at, 1u);
  ASSERT_LE(at + ring.size(), file.size());
  EXPECT_EQ(std::vector<std::string>(file.begin() + long(at), file.begin() + long(at + ring.size())), ring);
  EXPECT_LT(FindLine(ring, kLastInitLine), ring.size());
  EXPECT_LT(FindLine(ring, "game_init: work_queue_start"), ring.size());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vantor::host
