#pragma once

#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <string>

#include "kiln/logging/logging.h"

namespace vantor {

// Collects every log line while alive; take() returns what came since the last take.
class LogCapture {
 public:
  LogCapture() : sink_(std::make_shared<spdlog::sinks::ostream_sink_mt>(out_)) { kiln::AddSink(sink_); }
  ~LogCapture() {
    kiln::FlushLogging();
    kiln::RemoveSink(sink_);
  }
  std::string take() {
    kiln::FlushLogging();
    std::string text = out_.str();
    out_.str({});
    return text;
  }

 private:
  std::ostringstream out_;
  std::shared_ptr<spdlog::sinks::ostream_sink_mt> sink_;
};

}  // namespace vantor
