// Helpers of the network tests: a log listener that keeps every record, and
// hex texts of byte runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/core/net_log.h"
#include "support/hex_text.h"
#include "net/service/service_request.h"

namespace vantor::testing {

struct LogRecord {
  int32_t level;
  std::string tag_channel;
  int32_t line;
  std::string message;
};

// Registered for its lifetime; keeps the records of every channel.
class RecordingListener : public NetLogListener {
 public:
  RecordingListener();
  ~RecordingListener() override;
  void listener_output(int32_t level, const char* tag_channel, const char* file, const char* function, int32_t line,
                       const char* message) override;
  size_t count(int32_t level) const;
  std::vector<LogRecord> records;
};

// Keeps what the dispatcher sends; refuses when told to.
class FakeSend : public NetSendInterface {
 public:
  bool send(NetRef<OwningByteBuffer> message, uint32_t length, uint8_t) override {
    if (refuse) return false;
    sent.emplace_back(message->data, message->data + length);
    return true;
  }
  bool refuse = false;
  std::vector<std::vector<uint8_t>> sent;
};

}  // namespace vantor::testing
