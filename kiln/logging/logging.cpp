/*
 * Gives each log category its own spdlog logger and sends them all into one shared fan-out sink,
 * so the console, the file and added sinks are attached once for all of them. A single state
 * object, built on first use and guarded by its mutex, holds the loggers by id, their levels and
 * the current file. Lines logged before InitLogging collect in an early sink; the first call
 * replays them into the file, if one opens, and drops that sink. Level changes come through
 * InitLogging or the log_level callback and are pushed to the existing loggers.
 */
#include "kiln/logging/logging.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <toml++/toml.h>

#include "kiln/cvar/constants.h"
#include "kiln/cvar/cvar.h"
#include "kiln/logging/constants.h"

namespace kiln {
namespace {

// Keeps what is logged before the log file opens, so the file gets it too.
class EarlySink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<spdlog::details::log_msg_buffer> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::move(lines_);
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    // The message only views its text, so the buffer type makes an owned copy. Once the limit is
    // reached the newest lines are dropped and the oldest stay.
    if (lines_.size() < logging::kMaxEarlyLines) lines_.emplace_back(msg);
  }
  void flush_() override {}

 private:
  std::vector<spdlog::details::log_msg_buffer> lines_;
};

// Standard output for the ordinary lines, standard error for warnings and
// worse.
class ConsoleSink final : public spdlog::sinks::sink {
 public:
  void log(const spdlog::details::log_msg& msg) override {
    (msg.level >= spdlog::level::warn ? err_ : out_)->log(msg);
  }
  void flush() override {
    out_->flush();
    err_->flush();
  }
  void set_pattern(const std::string& pattern) override {
    out_->set_pattern(pattern);
    err_->set_pattern(pattern);
  }
  void set_formatter(std::unique_ptr<spdlog::formatter> formatter) override {
    // A formatter has a single owner, so the first sink gets a clone and the second the original;
    // moving first would leave nothing to clone.
    out_->set_formatter(formatter->clone());
    err_->set_formatter(std::move(formatter));
  }

 private:
  std::shared_ptr<spdlog::sinks::sink> out_ = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
  std::shared_ptr<spdlog::sinks::sink> err_ = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
};

// Methods ending in Locked expect the caller to hold the mutex; the constructor may call them
// without it, since no other thread can reach the object yet.
struct LoggingState {
  // Guards the members below, while the fan-out has its own lock for changing and writing to its
  // sinks.
  std::mutex mutex;
  std::shared_ptr<spdlog::sinks::dist_sink_mt> fanout =
      std::make_shared<spdlog::sinks::dist_sink_mt>();
  std::shared_ptr<spdlog::sinks::sink> console;
  std::shared_ptr<spdlog::sinks::sink> file;
  // Null after the first InitLogging, which also marks the replay as done.
  std::shared_ptr<EarlySink> early = std::make_shared<EarlySink>();
  std::optional<std::filesystem::path> file_path;
  std::map<std::string, LogCategoryId> ids;
  std::vector<std::shared_ptr<spdlog::logger>> loggers;  // by id
  spdlog::level::level_enum default_level = spdlog::level::info;
  std::map<std::string, spdlog::level::level_enum> category_levels;
  bool level_callback_registered = false;

  LoggingState() {
    fanout->set_level(spdlog::level::trace);
    fanout->add_sink(early);
    // The default logger is created first and so takes id 0, which GetLogger and the fallback for
    // a full category table rely on.
    CreateLocked(logging::kDefaultLoggerName);
    // spdlog::info and friends (the game's own lines) reach every sink too.
    const LogCategoryId game = CreateLocked(logging::kGameLoggerName);
    spdlog::set_default_logger(loggers[game]);
  }

  spdlog::level::level_enum LevelFor(const std::string& name) const {
    auto it = category_levels.find(name);
    return it != category_levels.end() ? it->second : default_level;
  }

  LogCategoryId CreateLocked(const std::string& name) {
    auto logger = std::make_shared<spdlog::logger>(name, fanout);
    logger->set_level(LevelFor(name));
    // Warnings and errors reach the file at once; the periodic flush of
    // spdlog's registry (see InitLogging) takes everything else.
    logger->flush_on(logging::kFlushAtOnceLevel);
    // Registration makes the periodic flush cover this logger. A name already in the registry
    // would make register_logger throw, hence the look-up first.
    if (!spdlog::get(name)) {
      try {
        spdlog::register_logger(logger);
      } catch (const spdlog::spdlog_ex&) {
        // Taken meanwhile: the loggers share one fan-out, so the registered
        // ones flush this one's sinks as well.
      }
    }
    // The id is the logger's index, so it must be read before the push: with two loggers present,
    // the new one gets id 2.
    const auto id = static_cast<LogCategoryId>(loggers.size());
    loggers.push_back(std::move(logger));
    ids.emplace(name, id);
    return id;
  }

  void ApplyLevelsLocked() {
    for (auto& l : loggers) l->set_level(LevelFor(l->name()));
  }
};

LoggingState& state() {
  static LoggingState instance;
  return instance;
}

}  // namespace

std::optional<spdlog::level::level_enum> ParseLogLevel(const std::string& text) {
  static const std::pair<const char*, spdlog::level::level_enum> kLevels[] = {
      {"trace", spdlog::level::trace}, {"debug", spdlog::level::debug},
      {"info", spdlog::level::info},   {"warn", spdlog::level::warn},
      {"warning", spdlog::level::warn}, {"error", spdlog::level::err},
      {"err", spdlog::level::err},     {"critical", spdlog::level::critical},
      {"fatal", spdlog::level::critical}, {"off", spdlog::level::off},
  };
  // The match is exact and case-sensitive: "warning" gives warn, while "WARN" gives nothing.
  for (const auto& [word, level] : kLevels)
    if (text == word) return level;
  return std::nullopt;
}

void InitLoggingEarly() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (!s.console) {
    s.console = std::make_shared<ConsoleSink>();
    s.fanout->add_sink(s.console);
  }
}

// Returns the level texts unchecked; InitLogging parses them and warns about unknown ones. Entries
// whose value is not a string are skipped, and oversized text gives an empty map.
std::map<std::string, std::string> ParseCategoryLevelsFromText(const std::string& text) {
  std::map<std::string, std::string> out;
  if (text.size() > cvar::kMaxConfigBytes) return out;
  toml::table root;
  try {
    root = toml::parse(text);
  } catch (const toml::parse_error&) {
    return out;  // LoadConfig reports the parse error
  }
  const toml::table* levels = root[cvar::kLogLevelsTable].as_table();
  if (!levels) return out;
  for (const auto& [key, node] : *levels) {
    if (auto v = node.as_string()) out.emplace(std::string(key.str()), v->get());
  }
  return out;
}

std::map<std::string, std::string> ParseCategoryLevelsFromConfig(
    const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {};
  if (std::filesystem::file_size(path, ec) > cvar::kMaxConfigBytes || ec) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseCategoryLevelsFromText(text);
}

LogConfig BuildLogConfig(std::optional<std::filesystem::path> file, const std::string& level,
                         std::map<std::string, std::string> category_levels) {
  LogConfig config;
  config.file = std::move(file);
  config.level = level;
  config.category_levels = std::move(category_levels);
  return config;
}

bool InitLogging(const LogConfig& config) {
  auto& s = state();
  // Collected rather than logged on the spot: GetLogger locks the same non-recursive mutex, so
  // warning inside the block would deadlock. By the end a newly opened file receives them as well.
  std::vector<std::string> warnings;
  bool ok = true;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.console) {
      s.console = std::make_shared<ConsoleSink>();
      s.fanout->add_sink(s.console);
    }
    auto level = ParseLogLevel(config.level);
    if (!level) warnings.push_back("Unknown log level '" + config.level + "'; using info");
    s.default_level = level.value_or(spdlog::level::info);
    s.category_levels.clear();
    for (const auto& [name, text] : config.category_levels) {
      if (auto l = ParseLogLevel(text)) {
        s.category_levels[name] = *l;
      } else {
        warnings.push_back("Unknown log level '" + text + "' for category '" + name + "'");
      }
    }
    s.ApplyLevelsLocked();

    std::optional<std::filesystem::path> path = config.file;
    // An explicit file wins. Otherwise both parts are needed: folder "logs" and name "demo" give
    // logs/demo.log, and with either empty there is no file.
    if (!path && !config.app_name.empty() && !config.log_folder.empty()) {
      path = std::filesystem::path(std::u8string(config.log_folder.begin(), config.log_folder.end())) /
             (config.app_name + logging::kLogFileExtension);
    }
    // The old file sink leaves the fan-out before the new one opens, so the two never both receive
    // a line; if the opening fails, no file is left set.
    if (s.file) {
      s.fanout->remove_sink(s.file);
      s.file.reset();
      s.file_path.reset();
    }
    if (path) {
      std::error_code ec;
      if (path->has_parent_path()) std::filesystem::create_directories(path->parent_path(), ec);
      try {
        // True truncates, so each opening starts an empty log.
        s.file = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path->string(), true);
        s.fanout->add_sink(s.file);
        s.file_path = path;
      } catch (const spdlog::spdlog_ex& e) {
        warnings.push_back("Cannot open log file " + path->string() + ": " + e.what());
        ok = false;
      }
    }
    // The console had the early lines and the reports of the flag parsers
    // already; the file gets them once, ahead of everything after.
    if (s.early) {
      // Detached before its lines are taken, so the fan-out can add nothing to it after the move.
      // The replay bypasses the fan-out, and without a file the lines are discarded.
      s.fanout->remove_sink(s.early);
      std::vector<spdlog::details::log_msg_buffer> early = s.early->Take();
      s.early.reset();
      if (s.file)
        for (const auto& line : early) s.file->log(line);
    }
    if (s.file) {
      for (const std::string& text : cvar::TakeDiagnostics()) {
        s.file->log(spdlog::details::log_msg(logging::kFlagsLoggerName, spdlog::level::warn, text));
      }
    }
  }
  // What is logged reaches the file while the program runs (a kill or a
  // tail of the file sees it), not only when the program ends.
  spdlog::flush_every(std::chrono::seconds(logging::kFlushIntervalSeconds));
  auto logger = GetLogger();
  for (const auto& w : warnings) logger->warn("{}", w);
  return ok;
}

void RegisterLogLevelCallback() {
  auto& s = state();
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.level_callback_registered) return;
    s.level_callback_registered = true;
  }
  // Runs on later changes, so it locks the state itself; the warning comes before that lock,
  // because GetLogger takes it too.
  cvar::RegisterChangeCallback("log_level", [](const std::string&, const std::string& value) {
    auto level = ParseLogLevel(value);
    if (!level) {
      GetLogger()->warn("Unknown log level '{}'; level unchanged", value);
      return;
    }
    auto& st = state();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.default_level = *level;
    st.ApplyLevelsLocked();
  });
}

std::optional<std::filesystem::path> CurrentLogFile() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.file_path;
}

void AddSink(std::shared_ptr<spdlog::sinks::sink> sink) {
  // No state mutex is needed: the fan-out pointer stays the same after construction and the
  // fan-out locks its own list.
  if (sink) state().fanout->add_sink(std::move(sink));
}

void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink) {
  if (sink) state().fanout->remove_sink(sink);
}

LogCategoryId RegisterLogCategory(const std::string& name) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (auto it = s.ids.find(name); it != s.ids.end()) return it->second;
  // The name is not stored in this case, so a repeat takes the same path and gets 0 again, the
  // default logger's id.
  if (s.loggers.size() >= logging::kMaxCategories) return 0;
  return s.CreateLocked(name);
}

spdlog::logger* GetLoggerRaw(LogCategoryId id) {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The raw pointer stays good while the state exists, because loggers are added and never
  // removed.
  return id < s.loggers.size() ? s.loggers[id].get() : nullptr;
}

std::shared_ptr<spdlog::logger> GetLogger() {
  auto& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.loggers.front();
}

void FlushLogging() {
  state().fanout->flush();
}

}  // namespace kiln
