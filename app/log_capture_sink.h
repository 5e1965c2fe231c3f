// Keeps the last lines of the log for the console overlay.
#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "app/constants.h"
#include "kiln/ui/log_line_source.h"

namespace vantor::host {

struct LogCaptureEntry {
  int32_t level = 2;  // spdlog's info in a slot never written
  std::string logger_name;
  std::string text;
};

class LogCaptureSink final : public spdlog::sinks::base_sink<std::mutex>,
                             public kiln::ui::LogLineSource {
 public:
  static constexpr std::size_t kCapacity = kLogCaptureLines;

  LogCaptureSink();

  // The valid entries, oldest first.
  std::vector<LogCaptureEntry> Snapshot() const;
  std::vector<std::string> CopyLines() const override;
  uint64_t head() const;
  uint64_t count() const;
  uint64_t sequence() const;
  // The overlay reads the ring under this.
  std::mutex& capture_mutex() const { return capture_mutex_; }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override;
  void flush_() override {}

 private:
  std::array<LogCaptureEntry, kCapacity> ring_;
  uint64_t head_ = 0;
  uint64_t count_ = 0;
  uint64_t sequence_ = 0;
  mutable std::mutex capture_mutex_;
};

}  // namespace vantor::host
