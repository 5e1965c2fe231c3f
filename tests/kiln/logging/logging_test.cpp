/*
 * Runs the logging setup from category registration to the lines that arrive in sinks and in the
 * log file. InitLogging configures state that the whole process shares: calling it again changes
 * the levels of categories that already exist and can open or drop the file. The tests therefore
 * depend on what they leave behind, and those that open a file in a temporary folder finish by
 * initialising again without one. Text is checked either through a recording sink or by reading
 * the file back.
 */
#include "kiln/logging/logging.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <spdlog/spdlog.h>

#include "kiln/cvar/constants.h"
#include "kiln/cvar/cvar.h"
#include "support/temp_dir.h"

namespace kiln {
namespace {

// base_sink holds its mutex around sink_it_, so appending needs no lock here. The tests read lines
// directly, and do so only after RemoveSink.
class RecordingSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::pair<std::string, std::string>> lines;  // logger, text
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // Both fields are views that are valid only during this call, so they are copied into strings.
    // The payload is the message before the pattern is applied, which lets tests compare exact
    // text without a timestamp.
    lines.emplace_back(std::string(msg.logger_name.data(), msg.logger_name.size()),
                       std::string(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override {}
};

TEST(LoggingTest, CategoriesAreIdempotentAndUnknownIdsHaveNoLogger) {
  const LogCategoryId core = RegisterLogCategory("core");
  EXPECT_EQ(RegisterLogCategory("core"), core);
  EXPECT_NE(RegisterLogCategory("cpu"), core);
  ASSERT_NE(GetLoggerRaw(core), nullptr);
  EXPECT_EQ(GetLoggerRaw(core)->name(), "core");
  // An id that was never handed out gives null, not some fallback logger.
  EXPECT_EQ(GetLoggerRaw(0xFFFFFF), nullptr);
  EXPECT_NE(GetLogger(), nullptr);
}

TEST(LoggingTest, AddedSinkReachesExistingAndLaterLoggers) {
  InitLogging(BuildLogConfig(std::nullopt, "info", {}));
  auto* before = GetLoggerRaw(RegisterLogCategory("sink_before"));
  auto sink = std::make_shared<RecordingSink>();
  AddSink(sink);
  auto* after = GetLoggerRaw(RegisterLogCategory("sink_after"));
  before->info("one");
  after->info("two");
  FlushLogging();
  RemoveSink(sink);
  // Logged after the removal, so "three" must be missing from the expected list.
  before->info("three");
  EXPECT_EQ(sink->lines, (std::vector<std::pair<std::string, std::string>>{
                             {"sink_before", "one"}, {"sink_after", "two"}}));
}

TEST(LoggingTest, LevelsPerCategoryFromConfig) {
  // Only string values under [log_levels] are kept: the integer for "bad" is skipped without
  // losing its neighbours, and the top-level log_level does not enter the map.
  const auto levels = ParseCategoryLevelsFromText(
      "log_level = \"info\"\n[log_levels]\ncore = \"debug\"\ncpu = \"error\"\nbad = 3\n");
  EXPECT_EQ(levels, (std::map<std::string, std::string>{{"core", "debug"}, {"cpu", "error"}}));
  // The unclosed table header makes the whole text unparsable, which gives an empty map.
  EXPECT_TRUE(ParseCategoryLevelsFromText("[log_levels\n").empty());
  InitLogging(BuildLogConfig(std::nullopt, "warn", levels));
  EXPECT_EQ(GetLoggerRaw(RegisterLogCategory("core"))->level(), spdlog::level::debug);
  EXPECT_EQ(GetLoggerRaw(RegisterLogCategory("cpu"))->level(), spdlog::level::err);
  // No entry names "other", so it takes the base level.
  EXPECT_EQ(GetLoggerRaw(RegisterLogCategory("other"))->level(), spdlog::level::warn);
  // An unknown level text falls back to info.
  InitLogging(BuildLogConfig(std::nullopt, "loud", {}));
  // "other" was registered at warn above, so this also shows that a new InitLogging resets
  // existing loggers.
  EXPECT_EQ(GetLoggerRaw(RegisterLogCategory("other"))->level(), spdlog::level::info);
  EXPECT_FALSE(ParseLogLevel("loud"));
}

TEST(LoggingTest, DefaultFileIsNamedFromAppInLogsFolderAndFlushWritesIt) {
  vantor::test::TempDir dir;
  LogConfig config = BuildLogConfig(std::nullopt, "info", {});
  config.app_name = "vantor";
  config.log_folder = (dir.path() / "logs").string();
  ASSERT_TRUE(InitLogging(config));
  EXPECT_EQ(CurrentLogFile(), dir.path() / "logs" / "vantor.log");
  GetLoggerRaw(RegisterLogCategory("core"))->info("to the file");
  // An info line may still sit in a buffer, so it is flushed before the file is read.
  FlushLogging();
  std::ifstream in(dir.path() / "logs" / "vantor.log");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(text.find("to the file"), std::string::npos);
  // An unusable file path leaves console logging running.
  EXPECT_FALSE(InitLogging(BuildLogConfig(dir.write("blocker", "") / "x.log", "info", {})));
  InitLogging(BuildLogConfig(std::nullopt, "info", {}));
  EXPECT_FALSE(CurrentLogFile());
}

// The file fills while the program runs: a warning is in it as soon as it
// was logged, an ordinary line within the periodic flush.
TEST(LoggingTest, TheFileFillsAsLinesArrive) {
  vantor::test::TempDir dir;
  const std::filesystem::path path = dir.path() / "run.log";
  ASSERT_TRUE(InitLogging(BuildLogConfig(path, "info", {})));
  // Opens the file anew on each call, so it sees only what has really been written out.
  const auto file_has = [&path](const char* text) {
    std::ifstream in(path);
    const std::string all((std::istreambuf_iterator<char>(in)), {});
    return all.find(text) != std::string::npos;
  };
  auto* core = GetLoggerRaw(RegisterLogCategory("core"));
  core->warn("a warning at once");
  EXPECT_TRUE(file_has("a warning at once"));
  // Goes through spdlog's default logger, which must flush errors just as the category loggers do.
  spdlog::error("an error at once");
  EXPECT_TRUE(file_has("an error at once"));
  // This category is registered after InitLogging, and nothing here flushes it by hand.
  GetLoggerRaw(RegisterLogCategory("fill_later"))->info("an ordinary line");
  // Well past the flush interval, so a loaded machine does not fail it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!file_has("an ordinary line") && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(file_has("an ordinary line"));
  InitLogging(BuildLogConfig(std::nullopt, "info", {}));
}

TEST(LoggingTest, SpdlogDefaultLoggerIsTheGameCategoryOnTheFanOut) {
  InitLogging(BuildLogConfig(std::nullopt, "info", {}));
  auto sink = std::make_shared<RecordingSink>();
  AddSink(sink);
  spdlog::info("game_init: {}", "work_queue_start");
  // Debug is under the configured info level, so the sink must receive one line, not two.
  spdlog::debug("below the level");
  RemoveSink(sink);
  EXPECT_EQ(sink->lines, (std::vector<std::pair<std::string, std::string>>{
                             {"game", "game_init: work_queue_start"}}));
}

// Reports of the flag parsers made before the log file opens are written to
// it when it does, once.
TEST(LoggingTest, ParserReportsReachTheLogFileWhenItOpens) {
  vantor::test::TempDir dir;
  // Drops reports left by earlier tests, which would otherwise upset the line count below.
  cvar::TakeDiagnostics();
  struct Case {
    std::string text;
    std::string report;
  };
  // One text that does not parse, one a single byte over the size limit, and one that parses but
  // names an unknown flag.
  const Case cases[] = {
      {"fullscreen = [", "Failed to parse config broken.toml: "},
      {std::string(cvar::kMaxConfigBytes + 1, '#'), "Config big.toml is too large"},
      {"no_such_flag = 1\n", "Unknown flag 'no_such_flag' in unknown.toml"},
  };
  const char* origins[] = {"broken.toml", "big.toml", "unknown.toml"};
  for (size_t i = 0; i < std::size(cases); ++i) cvar::LoadConfigText(cases[i].text, origins[i]);
  const auto file = dir.path() / "run.log";
  ASSERT_TRUE(InitLogging(BuildLogConfig(file, "info", {})));
  FlushLogging();
  std::vector<std::string> lines;
  {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
      if (line.find("[cvar]") != std::string::npos) lines.push_back(line);
  }
  // Must stop the test on a mismatch, because the loop below indexes lines by case.
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_NE(lines[i].find("[cvar] [warning] " + cases[i].report), std::string::npos) << lines[i];
  // Opening the file took the reports out of the queue, so a later open cannot write them again.
  EXPECT_TRUE(cvar::TakeDiagnostics().empty());
  InitLogging(BuildLogConfig(std::nullopt, "info", {}));
}

}  // namespace
}  // namespace kiln
