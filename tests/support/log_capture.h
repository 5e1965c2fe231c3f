#pragma once

#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "kiln/logging/logging.h"

namespace vantor {

// Collects every log line while alive, from any thread; take() returns what
// came since the last take.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<Sink>()) { kiln::AddSink(sink_); }
  ~LogCapture() { kiln::RemoveSink(sink_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::string take() { return sink_->take(); }

  // How often the phrase occurs in the text.
  static size_t count(std::string_view text, std::string_view phrase) {
    size_t n = 0;
    for (size_t at = text.find(phrase); at != std::string_view::npos; at = text.find(phrase, at + phrase.size()))
      ++n;
    return n;
  }

 private:
  class Sink final : public spdlog::sinks::base_sink<std::mutex> {
   public:
    std::string take() {
      std::lock_guard<std::mutex> lock(mutex_);
      return std::exchange(text_, std::string());
    }

   protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
      spdlog::memory_buf_t line;
      formatter_->format(msg, line);
      text_.append(line.data(), line.size());
    }
    void flush_() override {}

   private:
    std::string text_;
  };
  std::shared_ptr<Sink> sink_;
};

}  // namespace vantor
