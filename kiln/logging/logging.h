// Logging over spdlog: one logger per category, all writing through one
// shared fan-out so a sink added later reaches every logger. spdlog's
// default logger is the "game" category, so spdlog::info and friends reach
// the same sinks.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>

namespace kiln {

using LogCategoryId = uint32_t;

struct LogConfig {
  std::optional<std::filesystem::path> file;  // none: a file in log_folder
  std::string level = "info";
  std::map<std::string, std::string> category_levels;
  std::string app_name;    // stem of the default log file
  std::string log_folder;  // UTF-8 folder of the default log file
};

// Console logging, before flags and the configuration are known.
void InitLoggingEarly();

// The per-category levels of a configuration file's [log_levels] table. A
// missing or malformed file gives an empty map.
std::map<std::string, std::string> ParseCategoryLevelsFromConfig(
    const std::filesystem::path& path);
std::map<std::string, std::string> ParseCategoryLevelsFromText(const std::string& text);

LogConfig BuildLogConfig(std::optional<std::filesystem::path> file, const std::string& level,
                         std::map<std::string, std::string> category_levels);

// Applies levels and opens the log file; may be called again to reconfigure.
// False when the file cannot be opened (logging goes on to the console).
// The first call writes to the file what was logged before it, then the
// flag parsers' reports not yet taken (cvar::TakeDiagnostics).
bool InitLogging(const LogConfig& config);
// Follows later changes of the log_level flag.
void RegisterLogLevelCallback();

// The file InitLogging opened, if any.
std::optional<std::filesystem::path> CurrentLogFile();

// Reaches every category logger, existing and future.
void AddSink(std::shared_ptr<spdlog::sinks::sink> sink);
void RemoveSink(const std::shared_ptr<spdlog::sinks::sink>& sink);

// The same name always gives the same id.
LogCategoryId RegisterLogCategory(const std::string& name);
// The category's logger, or null for an id never handed out.
spdlog::logger* GetLoggerRaw(LogCategoryId id);
std::shared_ptr<spdlog::logger> GetLogger();

// Every sink has written everything when this returns.
void FlushLogging();

// A level text to spdlog's level; unknown texts give nothing.
std::optional<spdlog::level::level_enum> ParseLogLevel(const std::string& text);

}  // namespace kiln
