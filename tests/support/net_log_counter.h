// Counts the network library's log lines at or above a level while it lives.
#pragma once

#include <cstdint>

#include "net/core/net_log.h"

namespace vantor::test {

class NetLogCounter : public NetLogListener {
 public:
  explicit NetLogCounter(int32_t min_level) : min_level_(min_level) {
    channel_filters[0] = "";
    net_log_listener_add(this);
  }
  ~NetLogCounter() override { net_log_listener_remove(this); }
  void listener_output(int32_t level, const char*, const char*, const char*, int32_t, const char*) override {
    count += level >= min_level_ ? 1 : 0;
  }
  int count = 0;

 private:
  int32_t min_level_;
};

}  // namespace vantor::test
