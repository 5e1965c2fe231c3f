/*
 * Keeps log records in arrival order for tests to inspect, registered with the log from
 * construction to destruction.
 */
#include "net/net_test_support.h"

#include <cstdio>

namespace vantor::testing {

RecordingListener::RecordingListener() {
  channel_filters[0] = "";
  net_log_listener_add(this);
}

RecordingListener::~RecordingListener() { net_log_listener_remove(this); }

void RecordingListener::listener_output(int32_t level, const char* tag_channel, const char* file,
                                        const char* function, int32_t line, const char* message) {
  // A null text is stored as an empty one, since a std::string cannot be built from null.
  records.push_back({level, tag_channel ? tag_channel : "", line, message ? message : ""});
}

size_t RecordingListener::count(int32_t level) const {
  size_t n = 0;
  for (const LogRecord& r : records) n += r.level == level;
  return n;
}

}  // namespace vantor::testing
